/*
 * Plays the WebView2 runtime's COM objects inside the program under test and logs the calls they
 * receive. create_environment hands out the first object; its controller call later delivers a
 * controller with a web view behind it. The program registers handlers on that view, and its first
 * Navigate queues the function given to when_first_navigated. From then on the step functions
 * raise events on the current view, read back from the argument objects what the handlers decided,
 * and log it. answers() holds the results to report, and steps that need a web view log an error
 * when there is none.
 */
#include "standin_runtime.h"

#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace standin {
namespace {

// --- The objects' state ---------------------------------------------------

// The web view as the newest interface sees it; every older one is a prefix.
using WebViewInterface = ICoreWebView2_27;

// The values index event_names, so both lists must keep the same order: web_message_received is 5,
// and so is the place of "WebMessageReceived".
enum class Event { navigation_starting,
    frame_navigation_starting,
    content_loading,
    navigation_completed,
    web_resource_requested,
    web_message_received,
    new_window_requested,
    process_failed,
    count };

constexpr char const* event_names[] = { "NavigationStarting", "FrameNavigationStarting", "ContentLoading",
    "NavigationCompleted",
    "WebResourceRequested", "WebMessageReceived", "NewWindowRequested", "ProcessFailed" };

// One registered resource filter, consulted by filtered() before a request is put to the program.
struct Filter {
    // A pattern in which `*` stands for any run of characters.
    std::string uri;
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT context;
    // The old call's filter covers the document's own requests alone.
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS sources = COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT;
};

// Here and in the other structs that play COM objects, `base` must stay the first member: the
// object's address is handed out as the interface pointer, and a COM caller expects the vtable
// pointer there.
struct Environment {
    Object base;
};

struct Controller {
    Object base;
    // The program's window. It can be destroyed while this object lives on, so parent_state and
    // Close ask IsWindow first.
    HWND parent = nullptr;
    // Set by Close and not reset; get_Source and PostWebMessageAsJson of the attached web view
    // fail from then on.
    bool closed = false;
};

struct WebView {
    Object base;
    // Filled in right after creation; while it is null, web_view_closed counts the view as open.
    Controller* controller = nullptr;
    // Starts at 1 and tells the views apart in the log when the program recreates its web view.
    int number = 0;
    // For each event, token and handler in the order of registration. The list holds one reference
    // to each handler, which remove_handler gives back.
    std::map<Event, std::vector<std::pair<INT64, IUnknown*>>> handlers;
    std::vector<Filter> filters;
    // The address of the last Navigate call. The steps that serve, fail or cancel a navigation use
    // it, since Navigate itself loads nothing.
    std::string last_navigation;
    // What get_Source reports. It changes when a navigation is served or a step sets it, not on
    // Navigate and not on a failed load.
    std::string source = "about:blank";
    // Becomes true with this view's first Navigate.
    bool navigated = false;
    // Its page process was reported unresponsive and has not been left.
    bool hung = false;
    // One counter for all events of the view, so a token identifies one registration.
    INT64 next_token = 1;
    // The id the next navigation takes. Frame navigations draw from the same counter, and a
    // cancelled navigation uses up its id too.
    UINT64 next_navigation = 1;
    // A navigation begun and not yet served or failed.
    std::optional<UINT64> under_way;
};

struct Settings {
    Object base;
};

Environment* the_environment = nullptr;
Controller* the_controller = nullptr;
// The view on which most steps raise their events. It is null until the first successful
// controller completion and replaced by each later one.
WebView* the_web_view = nullptr;
// The web view the current one replaced, kept to raise a late event.
WebView* the_previous_web_view = nullptr;
// Made at the first get_Settings and shared by later web views.
Settings* the_settings = nullptr;
// Run once: Navigate moves it out and clears it, so a second web view's first Navigate does not
// start the steps again.
std::function<void()> first_navigation;

// An unchecked cast, valid only because the vtable pointer lies at the object's start.
template<typename Interface>
Interface* as(void* object)
{
    return reinterpret_cast<Interface*>(object);
}

// Gives the four edges, not a width and height: a window area of 800 by 600 at the origin reads
// "0,0,800,600".
std::string rect_text(RECT rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + ","
        + std::to_string(rect.bottom);
}

// A value out through a pointer the caller gave, which may be null.
template<typename Value>
HRESULT put_out(Value* out, Value value)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// Hands the caller a string of its own. A null from co_string is reported as lack of memory, so
// success means that there is a string.
HRESULT put_text(LPWSTR* out, std::string const& text)
{
    if (!out)
        return E_POINTER;
    *out = co_string(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// --- Deferral -----------------------------------------------------------------

constexpr char deferral_name[] = "Deferral";
// The null ends the list, here and in the lists below: only a pointer to the first entry is
// stored, without a length.
IID const* const deferral_interfaces[] = { &IID_ICoreWebView2Deferral, nullptr };

// Completing a deferral releases nothing that waits; the call is visible in the log alone.
HRESULT STDMETHODCALLTYPE deferral_complete(ICoreWebView2Deferral*)
{
    log_call("Deferral.Complete");
    return S_OK;
}

// The pattern of the object makers: unimplemented_vtable fills the whole table, then the supported
// calls replace their entries. The table is static because objects keep a pointer to it, and the 1
// is the reference that goes to the receiver.
ICoreWebView2Deferral* make_deferral()
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2DeferralVtbl, deferral_name>();
        vtable.Complete = deferral_complete;
        return vtable;
    }();
    auto* object = new Object { &table, deferral_name, 1, deferral_interfaces };
    return as<ICoreWebView2Deferral>(object);
}

// `owner` names the argument object in the log. Taking a deferral does not make the step wait:
// request() looks for the response as soon as the handlers have returned.
HRESULT get_deferral(char const* owner, ICoreWebView2Deferral** out)
{
    log_call(std::string(owner) + ".GetDeferral");
    return put_out(out, make_deferral());
}

// --- Web resource request and response ----------------------------------------

constexpr char request_name[] = "WebResourceRequest";
IID const* const request_interfaces[] = { &IID_ICoreWebView2WebResourceRequest, nullptr };

struct Request {
    Object base;
    std::string uri;
};

HRESULT STDMETHODCALLTYPE request_get_uri(ICoreWebView2WebResourceRequest* self, LPWSTR* uri)
{
    log_call("WebResourceRequest.get_Uri");
    return put_text(uri, self_of<Request>(self)->uri);
}

HRESULT STDMETHODCALLTYPE request_get_method(ICoreWebView2WebResourceRequest*, LPWSTR* method)
{
    log_call("WebResourceRequest.get_Method");
    return put_text(method, "GET");
}

constexpr char response_name[] = "WebResourceResponse";
IID const* const response_interfaces[] = { &IID_ICoreWebView2WebResourceResponse, nullptr };

// What the program passed to CreateWebResourceResponse, kept until request() writes it to the log
// and the output folder.
struct Response {
    Object base;
    IStream* content = nullptr;
    int status = 0;
    std::string reason;
    std::string headers;
};

HRESULT STDMETHODCALLTYPE response_get_status(ICoreWebView2WebResourceResponse* self, int* status)
{
    log_call("WebResourceResponse.get_StatusCode");
    return put_out(status, self_of<Response>(self)->status);
}

// A null `content` is allowed and later reads as an empty body. Otherwise the response takes its
// own reference, so the stream outlives the program's release of it.
Response* make_response(IStream* content, int status, LPCWSTR reason, LPCWSTR headers)
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2WebResourceResponseVtbl, response_name>();
        vtable.get_StatusCode = response_get_status;
        return vtable;
    }();
    auto* response = new Response { { &table, response_name, 1, response_interfaces } };
    response->content = content;
    if (content)
        content->lpVtbl->AddRef(content);
    response->status = status;
    response->reason = narrow(reason);
    response->headers = narrow(headers);
    return response;
}

// Reads the whole stream, whatever its length.
std::string read_stream(IStream* stream)
{
    std::string bytes;
    if (!stream)
        return bytes;
    LARGE_INTEGER start {};
    // A program that has just written the stream may have left its position at the end, where a
    // read would find nothing.
    stream->lpVtbl->Seek(stream, start, STREAM_SEEK_SET, nullptr);
    char buffer[16384];
    // A short read is not taken for the end; only a read of no bytes or a failure stops the loop.
    for (;;) {
        ULONG read = 0;
        HRESULT const result = stream->lpVtbl->Read(stream, buffer, sizeof buffer, &read);
        // Appended before the result is looked at, so bytes that came with a failing read still
        // count.
        bytes.append(buffer, read);
        if (FAILED(result) || read == 0)
            break;
    }
    return bytes;
}

// --- Event arguments ----------------------------------------------------------

constexpr char resource_args_name[] = "WebResourceRequestedEventArgs";
IID const* const resource_args_interfaces[] = { &IID_ICoreWebView2WebResourceRequestedEventArgs, nullptr };

struct ResourceArgs {
    Object base;
    Request* request = nullptr;
    // Null until the program calls put_Response; request() takes null to mean that the program
    // left the request unanswered.
    Response* response = nullptr;
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT context {};
};

HRESULT STDMETHODCALLTYPE resource_get_request(
    ICoreWebView2WebResourceRequestedEventArgs* self, ICoreWebView2WebResourceRequest** request)
{
    log_call("WebResourceRequestedEventArgs.get_Request");
    auto* object = self_of<ResourceArgs>(self)->request;
    // The caller gets a reference of its own to release; `args` keeps the one from creation.
    add_ref(object);
    return put_out(request, as<ICoreWebView2WebResourceRequest>(object));
}

HRESULT STDMETHODCALLTYPE resource_put_response(
    ICoreWebView2WebResourceRequestedEventArgs* self, ICoreWebView2WebResourceResponse* response)
{
    log_call("WebResourceRequestedEventArgs.put_Response");
    auto* args = self_of<ResourceArgs>(self);
    if (response)
        add_ref(response);
    args->response = self_of<Response>(response);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE resource_get_context(
    ICoreWebView2WebResourceRequestedEventArgs* self, COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context)
{
    log_call("WebResourceRequestedEventArgs.get_ResourceContext");
    return put_out(context, self_of<ResourceArgs>(self)->context);
}

HRESULT STDMETHODCALLTYPE resource_get_deferral(
    ICoreWebView2WebResourceRequestedEventArgs*, ICoreWebView2Deferral** deferral)
{
    return get_deferral("WebResourceRequestedEventArgs", deferral);
}

constexpr char message_args_name[] = "WebMessageReceivedEventArgs";
IID const* const message_args_interfaces[] = { &IID_ICoreWebView2WebMessageReceivedEventArgs, nullptr };

struct MessageArgs {
    Object base;
    std::string source;
    std::string text;
};

std::string json_string(std::string const& text)
{
    std::string out = "\"";
    for (char const c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the terminating null fit.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            // Bytes from 0x80 up arrive here unchanged. The cast in the test above matters for
            // them: as signed chars they would be negative and pass for control characters.
            out += c;
        }
    }
    return out + "\"";
}

HRESULT STDMETHODCALLTYPE message_get_source(ICoreWebView2WebMessageReceivedEventArgs* self, LPWSTR* source)
{
    log_call("WebMessageReceivedEventArgs.get_Source");
    return put_text(source, self_of<MessageArgs>(self)->source);
}

HRESULT STDMETHODCALLTYPE message_get_json(ICoreWebView2WebMessageReceivedEventArgs* self, LPWSTR* json)
{
    log_call("WebMessageReceivedEventArgs.get_WebMessageAsJson");
    return put_text(json, json_string(self_of<MessageArgs>(self)->text));
}

HRESULT STDMETHODCALLTYPE message_try_string(ICoreWebView2WebMessageReceivedEventArgs* self, LPWSTR* text)
{
    log_call("WebMessageReceivedEventArgs.TryGetWebMessageAsString");
    return put_text(text, self_of<MessageArgs>(self)->text);
}

constexpr char navigation_args_name[] = "NavigationStartingEventArgs";
IID const* const navigation_args_interfaces[] = { &IID_ICoreWebView2NavigationStartingEventArgs, nullptr };

struct NavigationArgs {
    Object base;
    std::string uri;
    UINT64 id = 0;
    // Written by the program through put_Cancel and read by start_navigation once all handlers
    // have returned; with several handlers the last write counts.
    BOOL cancel = FALSE;
};

HRESULT STDMETHODCALLTYPE navigation_get_uri(ICoreWebView2NavigationStartingEventArgs* self, LPWSTR* uri)
{
    log_call("NavigationStartingEventArgs.get_Uri");
    return put_text(uri, self_of<NavigationArgs>(self)->uri);
}

HRESULT STDMETHODCALLTYPE navigation_get_cancel(ICoreWebView2NavigationStartingEventArgs* self, BOOL* cancel)
{
    log_call("NavigationStartingEventArgs.get_Cancel");
    return put_out(cancel, self_of<NavigationArgs>(self)->cancel);
}

HRESULT STDMETHODCALLTYPE navigation_put_cancel(ICoreWebView2NavigationStartingEventArgs* self, BOOL cancel)
{
    log_call("NavigationStartingEventArgs.put_Cancel " + std::to_string(cancel));
    self_of<NavigationArgs>(self)->cancel = cancel;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE navigation_get_id(ICoreWebView2NavigationStartingEventArgs* self, UINT64* id)
{
    log_call("NavigationStartingEventArgs.get_NavigationId");
    return put_out(id, self_of<NavigationArgs>(self)->id);
}

// Serves two entries of the table, get_IsUserInitiated and get_IsRedirected, which share a
// signature. The answer is FALSE for both, and the log line names both because the function cannot
// tell which one was called.
HRESULT STDMETHODCALLTYPE navigation_get_flag(ICoreWebView2NavigationStartingEventArgs*, BOOL* flag)
{
    log_call("NavigationStartingEventArgs.get_IsUserInitiated/IsRedirected");
    return put_out(flag, FALSE);
}

constexpr char new_window_args_name[] = "NewWindowRequestedEventArgs";
IID const* const new_window_args_interfaces[] = { &IID_ICoreWebView2NewWindowRequestedEventArgs, nullptr };

// `handled` and `new_window_set` collect what the handlers did, for the line that
// request_new_window logs afterwards.
struct NewWindowArgs {
    Object base;
    std::string uri;
    BOOL handled = FALSE;
    bool new_window_set = false;
};

HRESULT STDMETHODCALLTYPE new_window_get_uri(ICoreWebView2NewWindowRequestedEventArgs* self, LPWSTR* uri)
{
    log_call("NewWindowRequestedEventArgs.get_Uri");
    return put_text(uri, self_of<NewWindowArgs>(self)->uri);
}

HRESULT STDMETHODCALLTYPE new_window_put_handled(ICoreWebView2NewWindowRequestedEventArgs* self, BOOL handled)
{
    log_call("NewWindowRequestedEventArgs.put_Handled " + std::to_string(handled));
    self_of<NewWindowArgs>(self)->handled = handled;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE new_window_get_handled(ICoreWebView2NewWindowRequestedEventArgs* self, BOOL* handled)
{
    log_call("NewWindowRequestedEventArgs.get_Handled");
    return put_out(handled, self_of<NewWindowArgs>(self)->handled);
}

// Only the fact of the call is noted. The window passed in is neither kept nor referenced.
HRESULT STDMETHODCALLTYPE new_window_put_window(ICoreWebView2NewWindowRequestedEventArgs* self, ICoreWebView2*)
{
    log_call("NewWindowRequestedEventArgs.put_NewWindow");
    self_of<NewWindowArgs>(self)->new_window_set = true;
    return S_OK;
}

// New windows count as opened by the user, unlike navigations, for which navigation_get_flag
// answers FALSE.
HRESULT STDMETHODCALLTYPE new_window_get_user(ICoreWebView2NewWindowRequestedEventArgs*, BOOL* user)
{
    log_call("NewWindowRequestedEventArgs.get_IsUserInitiated");
    return put_out(user, TRUE);
}

HRESULT STDMETHODCALLTYPE new_window_get_deferral(
    ICoreWebView2NewWindowRequestedEventArgs*, ICoreWebView2Deferral** deferral)
{
    return get_deferral("NewWindowRequestedEventArgs", deferral);
}

constexpr char failed_args_name[] = "ProcessFailedEventArgs";
IID const* const failed_args_interfaces[] = { &IID_ICoreWebView2ProcessFailedEventArgs, nullptr };

struct FailedArgs {
    Object base;
    COREWEBVIEW2_PROCESS_FAILED_KIND kind {};
};

HRESULT STDMETHODCALLTYPE failed_get_kind(
    ICoreWebView2ProcessFailedEventArgs* self, COREWEBVIEW2_PROCESS_FAILED_KIND* kind)
{
    log_call("ProcessFailedEventArgs.get_ProcessFailedKind");
    return put_out(kind, self_of<FailedArgs>(self)->kind);
}

constexpr char loading_args_name[] = "ContentLoadingEventArgs";
IID const* const loading_args_interfaces[] = { &IID_ICoreWebView2ContentLoadingEventArgs, nullptr };

struct LoadingArgs {
    Object base;
    UINT64 id = 0;
    // True only for the load that fail_navigation raises.
    BOOL error_page = FALSE;
};

HRESULT STDMETHODCALLTYPE loading_get_error_page(ICoreWebView2ContentLoadingEventArgs* self, BOOL* error_page)
{
    log_call("ContentLoadingEventArgs.get_IsErrorPage");
    return put_out(error_page, self_of<LoadingArgs>(self)->error_page);
}

struct LoadingArgs;
HRESULT STDMETHODCALLTYPE loading_get_error_page(ICoreWebView2ContentLoadingEventArgs* self, BOOL* error_page);

HRESULT STDMETHODCALLTYPE loading_get_id(ICoreWebView2ContentLoadingEventArgs* self, UINT64* id)
{
    log_call("ContentLoadingEventArgs.get_NavigationId");
    return put_out(id, self_of<LoadingArgs>(self)->id);
}

constexpr char completed_args_name[] = "NavigationCompletedEventArgs";
IID const* const completed_args_interfaces[] = { &IID_ICoreWebView2NavigationCompletedEventArgs, nullptr };

struct CompletedArgs {
    Object base;
    UINT64 id = 0;
    // Doubles as the success flag: UNKNOWN means that nothing went wrong.
    COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
};

// Derived from the status, so the two answers cannot contradict each other: UNKNOWN gives TRUE,
// OPERATION_CANCELED gives FALSE.
HRESULT STDMETHODCALLTYPE completed_get_success(ICoreWebView2NavigationCompletedEventArgs* self, BOOL* success)
{
    log_call("NavigationCompletedEventArgs.get_IsSuccess");
    return put_out(success, self_of<CompletedArgs>(self)->status == COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN ? TRUE : FALSE);
}

HRESULT STDMETHODCALLTYPE completed_get_status(
    ICoreWebView2NavigationCompletedEventArgs* self, COREWEBVIEW2_WEB_ERROR_STATUS* status)
{
    log_call("NavigationCompletedEventArgs.get_WebErrorStatus");
    return put_out(status, self_of<CompletedArgs>(self)->status);
}

HRESULT STDMETHODCALLTYPE completed_get_id(ICoreWebView2NavigationCompletedEventArgs* self, UINT64* id)
{
    log_call("NavigationCompletedEventArgs.get_NavigationId");
    return put_out(id, self_of<CompletedArgs>(self)->id);
}

// --- Settings -----------------------------------------------------------------

constexpr char settings_name[] = "Settings";
IID const* const settings_interfaces[] = { &IID_ICoreWebView2Settings, nullptr };

// The value is not stored and has no effect here; a test sees it through the log line.
HRESULT STDMETHODCALLTYPE settings_put_dev_tools(ICoreWebView2Settings*, BOOL enabled)
{
    log_call("Settings.put_AreDevToolsEnabled " + std::to_string(enabled));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE settings_put_host_objects(ICoreWebView2Settings*, BOOL allowed)
{
    log_call("Settings.put_AreHostObjectsAllowed " + std::to_string(allowed));
    return S_OK;
}

// Only two settings are supported. A program that begins to use another one needs its function
// added to this table.
Settings* make_settings()
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2SettingsVtbl, settings_name>();
        vtable.put_AreDevToolsEnabled = settings_put_dev_tools;
        vtable.put_AreHostObjectsAllowed = settings_put_host_objects;
        return vtable;
    }();
    return new Settings { { &table, settings_name, 1, settings_interfaces } };
}

// --- The web view -------------------------------------------------------------

constexpr char web_view_name[] = "WebView";
// Every interface of the SDK's newest web view, which current runtimes
// offer; or, as the oldest runtimes do, the first alone.
IID const* const web_view_interfaces[] = { &IID_ICoreWebView2, &IID_ICoreWebView2_2, &IID_ICoreWebView2_3,
    &IID_ICoreWebView2_4, &IID_ICoreWebView2_5, &IID_ICoreWebView2_6, &IID_ICoreWebView2_7, &IID_ICoreWebView2_8,
    &IID_ICoreWebView2_9, &IID_ICoreWebView2_10, &IID_ICoreWebView2_11, &IID_ICoreWebView2_12, &IID_ICoreWebView2_13,
    &IID_ICoreWebView2_14, &IID_ICoreWebView2_15, &IID_ICoreWebView2_16, &IID_ICoreWebView2_17, &IID_ICoreWebView2_18,
    &IID_ICoreWebView2_19, &IID_ICoreWebView2_20, &IID_ICoreWebView2_21, &IID_ICoreWebView2_22, &IID_ICoreWebView2_23,
    &IID_ICoreWebView2_24, &IID_ICoreWebView2_25, &IID_ICoreWebView2_26, &IID_ICoreWebView2_27, nullptr };
IID const* const bare_web_view_interfaces[] = { &IID_ICoreWebView2, nullptr };

// A closed web view object can still be called, but its calls that ask this function then report
// an invalid state.
bool web_view_closed(WebView const* view) { return view->controller && view->controller->closed; }

// One function per event comes from this template, because the table entry that was called is the
// only thing that tells the events apart. The handler is stored as IUnknown and gets its real type
// back in raise().
template<Event Which>
HRESULT STDMETHODCALLTYPE add_handler(WebViewInterface* self, IUnknown* handler, EventRegistrationToken* token)
{
    log_call(std::string("WebView.add_") + event_names[static_cast<int>(Which)]);
    // Checked before anything is stored, so a refused call leaves neither a reference nor a used
    // token behind.
    if (!handler || !token)
        return E_POINTER;
    auto* view = self_of<WebView>(self);
    handler->lpVtbl->AddRef(handler);
    token->value = view->next_token++;
    view->handlers[Which].emplace_back(token->value, handler);
    return S_OK;
}

// A token that is not in this event's list changes nothing and still gives S_OK.
template<Event Which>
HRESULT STDMETHODCALLTYPE remove_handler(WebViewInterface* self, EventRegistrationToken token)
{
    log_call(std::string("WebView.remove_") + event_names[static_cast<int>(Which)]);
    auto& list = self_of<WebView>(self)->handlers[Which];
    for (auto each = list.begin(); each != list.end(); ++each) {
        if (each->first == token.value) {
            each->second->lpVtbl->Release(each->second);
            // Erasing invalidates the iterator, so the loop must end here; tokens are unique, and
            // there is no second match to look for.
            list.erase(each);
            break;
        }
    }
    return S_OK;
}

// Every handler of the event, each given the web view and `args`.
template<typename Handler, typename Args>
void raise(Event which, Args* args, WebView* view = the_web_view)
{
    // A copy, because a handler may add or remove handlers while it runs, which would invalidate
    // an iteration over the original list. A handler added meanwhile first hears the next event.
    auto const list = view->handlers[which];
    for (auto const& [token, handler] : list) {
        // Nothing checks that `Handler` fits the event; the caller of raise() must name the right
        // pair.
        auto* typed = reinterpret_cast<Handler*>(handler);
        typed->lpVtbl->Invoke(typed, as<ICoreWebView2>(view), args);
    }
}

HRESULT STDMETHODCALLTYPE web_view_get_settings(WebViewInterface*, ICoreWebView2Settings** settings)
{
    log_call("WebView.get_Settings");
    if (!the_settings)
        the_settings = make_settings();
    // The caller's reference, on top of the one that the_settings keeps.
    add_ref(the_settings);
    return put_out(settings, as<ICoreWebView2Settings>(the_settings));
}

// Records the address and returns; no event is raised here. The navigation events follow when a
// scenario step serves, fails or cancels the navigation.
HRESULT STDMETHODCALLTYPE web_view_navigate(WebViewInterface* self, LPCWSTR uri)
{
    log_call("WebView.Navigate " + narrow(uri));
    auto* view = self_of<WebView>(self);
    // "The app can try to navigate away from the page to recover": a new
    // document elsewhere does not wait on the stuck process.
    if (view->hung && narrow(uri) != view->source) {
        // Compared with the page shown, not with the last address asked for: navigating to the
        // address the hung page already has leaves it hung.
        view->hung = false;
        log_line("the unresponsive page is left for " + narrow(uri));
    }
    view->last_navigation = narrow(uri);
    if (!view->navigated) {
        view->navigated = true;
        if (first_navigation) {
            // Moved out and cleared before it is queued, so it cannot be queued twice.
            auto start = std::move(first_navigation);
            first_navigation = nullptr;
            // Queued rather than called, so Navigate returns to the program before the first step
            // runs.
            later(std::move(start));
        }
    }
    return S_OK;
}

// Raises no navigation events, and unlike Navigate does not clear `hung`.
HRESULT STDMETHODCALLTYPE web_view_reload(WebViewInterface* self)
{
    log_call("WebView.Reload");
    // The reload is asked of the same process that does not respond.
    if (self_of<WebView>(self)->hung)
        log_line("the reload waits on the unresponsive page: it stays hung");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE web_view_add_filter(
    WebViewInterface* self, LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context)
{
    log_call("WebView.AddWebResourceRequestedFilter " + narrow(uri) + " context=" + std::to_string(context));
    self_of<WebView>(self)->filters.push_back({ narrow(uri), context });
    return S_OK;
}

// The script is not run or kept; the log shows its length, and the completion reports the result
// the scenario chose.
HRESULT STDMETHODCALLTYPE web_view_add_script(
    WebViewInterface*, LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler)
{
    log_call("WebView.AddScriptToExecuteOnDocumentCreated length=" + std::to_string(narrow(script).size()));
    if (!handler)
        return E_POINTER;
    // The completion runs after this call has returned, when the program may have let the handler
    // go. The reference is given back after Invoke.
    handler->lpVtbl->AddRef(handler);
    later([handler] {
        // Read at delivery, not at the time of the call.
        HRESULT const result = answers().script;
        log_line("deliver AddScriptToExecuteOnDocumentCreated completion " + hex(static_cast<unsigned long>(result)));
        // A script id goes with success only; a failure carries null.
        handler->lpVtbl->Invoke(handler, result, SUCCEEDED(result) ? L"script-1" : nullptr);
        handler->lpVtbl->Release(handler);
    });
    return S_OK;
}

// The message is logged even when the call fails, so the log also shows attempts made after Close.
HRESULT STDMETHODCALLTYPE web_view_post_json(WebViewInterface* self, LPCWSTR json)
{
    log_call("WebView.PostWebMessageAsJson " + narrow(json));
    return web_view_closed(self_of<WebView>(self)) ? HRESULT_FROM_WIN32(ERROR_INVALID_STATE) : S_OK;
}

HRESULT STDMETHODCALLTYPE web_view_get_source(WebViewInterface* self, LPWSTR* uri)
{
    auto* view = self_of<WebView>(self);
    log_call("WebView.get_Source");
    if (web_view_closed(view))
        return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    return put_text(uri, view->source);
}

HRESULT STDMETHODCALLTYPE web_view_add_sourced_filter(WebViewInterface* self, LPCWSTR uri,
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT context, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS sources)
{
    // The source kinds are a bit mask, hence the hexadecimal.
    log_call("WebView.AddWebResourceRequestedFilterWithRequestSourceKinds " + narrow(uri) + " context="
        + std::to_string(context) + " sources=" + hex(static_cast<unsigned long>(sources)));
    self_of<WebView>(self)->filters.push_back({ narrow(uri), context, sources });
    return S_OK;
}

// Builds the view with the newest interface's table even for the bare kind. Only the list of
// interfaces differs there, so the program is offered less although the functions are present.
WebView* make_web_view()
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2_27Vtbl, web_view_name>();
        vtable.get_Source = web_view_get_source;
        vtable.AddWebResourceRequestedFilterWithRequestSourceKinds = web_view_add_sourced_filter;
        vtable.get_Settings = web_view_get_settings;
        vtable.Navigate = web_view_navigate;
        vtable.Reload = web_view_reload;
        vtable.AddWebResourceRequestedFilter = web_view_add_filter;
        vtable.AddScriptToExecuteOnDocumentCreated = web_view_add_script;
        vtable.PostWebMessageAsJson = web_view_post_json;
// Fills both entries of an event: `member` is its name in the interface and `which` its Event
// value. The add entry needs the cast because add_handler takes any handler as IUnknown, while the
// entry expects the event's own type. The remove entry fits as it is.
#define STANDIN_EVENT(member, which)                                                                   \
    vtable.add_##member = reinterpret_cast<decltype(vtable.add_##member)>(&add_handler<Event::which>); \
    vtable.remove_##member = remove_handler<Event::which>;
        STANDIN_EVENT(NavigationStarting, navigation_starting)
        STANDIN_EVENT(FrameNavigationStarting, frame_navigation_starting)
        STANDIN_EVENT(ContentLoading, content_loading)
        STANDIN_EVENT(NavigationCompleted, navigation_completed)
        STANDIN_EVENT(WebResourceRequested, web_resource_requested)
        STANDIN_EVENT(WebMessageReceived, web_message_received)
        STANDIN_EVENT(NewWindowRequested, new_window_requested)
        STANDIN_EVENT(ProcessFailed, process_failed)
#undef STANDIN_EVENT
        return vtable;
    }();
    static int made = 0;
    auto* view = new WebView { { &table, web_view_name, 1,
        answers().bare ? bare_web_view_interfaces : web_view_interfaces } };
    view->number = ++made;
    log_line("web-view " + std::to_string(view->number) + " created");
    return view;
}

// --- The controller -----------------------------------------------------------

constexpr char controller_name[] = "Controller";
IID const* const controller_interfaces[] = { &IID_ICoreWebView2Controller, &IID_ICoreWebView2Controller2,
    &IID_ICoreWebView2Controller3, &IID_ICoreWebView2Controller4, nullptr };
IID const* const bare_controller_interfaces[] = { &IID_ICoreWebView2Controller, nullptr };

// Logged beside the bounds, so that a test can compare what the program set with the window's
// actual client area. A destroyed window gives "parent-gone" instead of a rectangle of zeros.
std::string parent_state(Controller const* controller)
{
    if (!IsWindow(controller->parent))
        return "parent-gone";
    RECT client {};
    GetClientRect(controller->parent, &client);
    return "parent-client=" + rect_text(client);
}

HRESULT STDMETHODCALLTYPE controller_put_visible(ICoreWebView2Controller4*, BOOL visible)
{
    log_call("Controller.put_IsVisible " + std::to_string(visible));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE controller_put_bounds(ICoreWebView2Controller4* self, RECT bounds)
{
    log_call("Controller.put_Bounds " + rect_text(bounds) + " " + parent_state(self_of<Controller>(self)));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE controller_move_focus(ICoreWebView2Controller4*, COREWEBVIEW2_MOVE_FOCUS_REASON reason)
{
    log_call("Controller.MoveFocus " + std::to_string(reason));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE controller_notify_moved(ICoreWebView2Controller4*)
{
    log_call("Controller.NotifyParentWindowPositionChanged");
    return S_OK;
}

// Whether the window still exists is logged, which shows if the program closes the controller
// before or after its window goes.
HRESULT STDMETHODCALLTYPE controller_close(ICoreWebView2Controller4* self)
{
    auto* controller = self_of<Controller>(self);
    log_call("Controller.Close " + std::string(IsWindow(controller->parent) ? "parent-exists" : "parent-gone"));
    // The web view finds this through its `controller` pointer.
    controller->closed = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE controller_get_web_view(ICoreWebView2Controller4*, ICoreWebView2** web_view)
{
    log_call("Controller.get_CoreWebView2");
    add_ref(the_web_view);
    return put_out(web_view, as<ICoreWebView2>(the_web_view));
}

HRESULT STDMETHODCALLTYPE controller_put_background(ICoreWebView2Controller4*, COREWEBVIEW2_COLOR color)
{
    // Room for the colour and the alpha value, which is printed in decimal: opaque white ends in
    // "#FFFFFF alpha=255".
    char text[64];
    std::snprintf(text, sizeof text, "Controller.put_DefaultBackgroundColor #%02X%02X%02X alpha=%u", color.R,
        color.G, color.B, color.A);
    log_call(text);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE controller_put_drop(ICoreWebView2Controller4*, BOOL allow)
{
    log_call("Controller.put_AllowExternalDrop " + std::to_string(allow));
    return S_OK;
}

Controller* make_controller(HWND parent)
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2Controller4Vtbl, controller_name>();
        vtable.put_IsVisible = controller_put_visible;
        vtable.put_Bounds = controller_put_bounds;
        vtable.MoveFocus = controller_move_focus;
        vtable.NotifyParentWindowPositionChanged = controller_notify_moved;
        vtable.Close = controller_close;
        vtable.get_CoreWebView2 = controller_get_web_view;
        vtable.put_DefaultBackgroundColor = controller_put_background;
        vtable.put_AllowExternalDrop = controller_put_drop;
        return vtable;
    }();
    auto* controller = new Controller { { &table, controller_name, 1,
        answers().bare ? bare_controller_interfaces : controller_interfaces } };
    controller->parent = parent;
    return controller;
}

// The window's class brush: what shows before the web view paints.
std::string class_background(HWND window)
{
    // A class may hold a system colour number here instead of a brush handle. GetObjectW does not
    // describe such a value, and the answer is then "none".
    auto const brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
    LOGBRUSH described {};
    if (!brush || GetObjectW(brush, sizeof described, &described) != sizeof described)
        return "none";
    char text[16];
    // The colour value keeps red in its lowest byte, so the parts are taken out one by one:
    // 0x000080FF becomes #FF8000.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(described.lbColor), GetGValue(described.lbColor),
        GetBValue(described.lbColor));
    return text;
}

// --- The environment ----------------------------------------------------------

constexpr char environment_name[] = "Environment";
IID const* const environment_interfaces[] = { &IID_ICoreWebView2Environment, nullptr };

// Answers in two parts: S_OK at once, and the real outcome later through the handler. The class
// brush is logged now because it is what the window shows until the web view paints.
HRESULT STDMETHODCALLTYPE environment_create_controller(
    ICoreWebView2Environment*, HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler)
{
    log_call("Environment.CreateCoreWebView2Controller parent-background=" + class_background(parent));
    if (!handler)
        return E_POINTER;
    handler->lpVtbl->AddRef(handler);
    auto deliver = [handler, parent] {
        HRESULT const result = answers().controller;
        log_line("deliver CreateCoreWebView2Controller completion " + hex(static_cast<unsigned long>(result))
            + (IsWindow(parent) ? " parent-exists" : " parent-gone"));
        if (SUCCEEDED(result)) {
            // The controller, the web view and the link between them must be in place before
            // Invoke: a handler may call get_CoreWebView2 straight away, and that answers with
            // the_web_view.
            the_controller = make_controller(parent);
            // The program's own references may be gone; the stand-in keeps
            // the object to raise events from it.
            if (the_web_view)
                add_ref(the_web_view);
            // Kept for the steps that raise a late message or process failure on the view that was
            // replaced.
            the_previous_web_view = the_web_view;
            the_web_view = make_web_view();
            // Without this link the view would not notice that its controller was closed.
            the_web_view->controller = the_controller;
            handler->lpVtbl->Invoke(handler, result, as<ICoreWebView2Controller>(the_controller));
            // Gives up the reference from creation; a program that wants to keep the controller
            // takes its own during Invoke.
            release(the_controller);
        } else {
            // A failed completion leaves the current controller and web view as they were.
            handler->lpVtbl->Invoke(handler, result, nullptr);
        }
        handler->lpVtbl->Release(handler);
    };
    // Posted after the close, the completion finds the window gone.
    if (answers().controller_after_window_closed)
        PostMessageW(parent, WM_CLOSE, 0, 0);
    later(deliver);
    return S_OK;
}

// Fails for the one status that the scenario names, leaving `response` untouched, so a test can
// see what the program does when it cannot build an answer. Other statuses get a Response with the
// given parts.
HRESULT STDMETHODCALLTYPE environment_create_response(ICoreWebView2Environment*, IStream* content, int status,
    LPCWSTR reason, LPCWSTR headers, ICoreWebView2WebResourceResponse** response)
{
    if (status == answers().refused_response_status) {
        log_call("Environment.CreateWebResourceResponse " + std::to_string(status) + " refused");
        return E_OUTOFMEMORY;
    }
    log_call("Environment.CreateWebResourceResponse " + std::to_string(status));
    return put_out(response, as<ICoreWebView2WebResourceResponse>(make_response(content, status, reason, headers)));
}

HRESULT STDMETHODCALLTYPE environment_get_version(ICoreWebView2Environment*, LPWSTR* version)
{
    log_call("Environment.get_BrowserVersionString");
    return put_text(version, "0.0.0.0 stand-in");
}

// Matches the whole text, with case. `*` takes any run, even an empty one; other characters stand
// for themselves. For "a*c" and "abc" the star first tries to be empty, fails on "c" against "bc",
// takes the b and then matches.
bool wildcard_match(char const* pattern, char const* text)
{
    if (*pattern == '\0')
        return *text == '\0';
    if (*pattern == '*')
        return wildcard_match(pattern + 1, text) || (*text && wildcard_match(pattern, text + 1));
    // At the end of the text the null differs from the pattern's character, so the recursion never
    // goes past it.
    return *text == *pattern && wildcard_match(pattern + 1, text + 1);
}

// One filter has to agree on all three points: context (or ALL), source kind and address. A filter
// made by the older call covers the document kind alone, so a service worker's request passes it
// by.
bool filtered(std::string const& address, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS source)
{
    for (auto const& filter : the_web_view->filters)
        if ((filter.context == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL || filter.context == context)
            && (filter.sources & source) != 0 && wildcard_match(filter.uri.c_str(), address.c_str()))
            return true;
    return false;
}

// Keeps a header block on one log line: "A: 1\r\nB: 2" becomes "A: 1 | B: 2". A carriage return or
// line feed on its own stays.
std::string one_line(std::string text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\r\n") == 0) {
            out += " | ";
            // Skips the line feed of the pair; the loop steps over the carriage return.
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

// Guards the steps that need a web view. A scenario that runs one too early gets a line naming
// `step`, and the step does nothing.
bool web_view_ready(char const* step)
{
    if (the_web_view)
        return true;
    log_line(std::string("STAND-IN-ERROR ") + step + " before the web view exists");
    return false;
}

} // namespace

Answers& answers()
{
    // Allocated on first use and not destroyed, so no destructor at exit can take it from a
    // callback that still reads it.
    static Answers* const instance = new Answers();
    return *instance;
}

// Each call makes a new environment; the caller owns its one reference. The controller and web
// view are not touched until a controller is asked for.
ICoreWebView2Environment* create_environment()
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2EnvironmentVtbl, environment_name>();
        vtable.CreateCoreWebView2Controller = environment_create_controller;
        vtable.CreateWebResourceResponse = environment_create_response;
        vtable.get_BrowserVersionString = environment_get_version;
        return vtable;
    }();
    the_environment = new Environment { { &table, environment_name, 1, environment_interfaces } };
    return as<ICoreWebView2Environment>(the_environment);
}

// Must be called before the Navigate that is to trigger it. A view that has navigated already does
// not start it; it would then wait for the first Navigate of another view.
void when_first_navigated(std::function<void()> start) { first_navigation = std::move(start); }

HWND parent_window() { return the_controller ? the_controller->parent : nullptr; }

// Asks the program for a resource as the runtime would, then records the answer in the log and,
// with the body, in the output folder. `name` labels both and has to work as a file name.
void request(std::string const& address, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context, std::string const& name,
    COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS source)
{
    if (!web_view_ready("request"))
        return;
    // As with the real runtime, the program hears only of requests that one of its filters covers.
    if (!filtered(address, context, source)) {
        log_line("request " + name + " " + address + " matches no filter");
        return;
    }
    static auto const request_table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2WebResourceRequestVtbl, request_name>();
        vtable.get_Uri = request_get_uri;
        vtable.get_Method = request_get_method;
        return vtable;
    }();
    static auto const args_table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2WebResourceRequestedEventArgsVtbl, resource_args_name>();
        vtable.get_Request = resource_get_request;
        vtable.put_Response = resource_put_response;
        vtable.get_ResourceContext = resource_get_context;
        vtable.GetDeferral = resource_get_deferral;
        return vtable;
    }();
    auto* request_object = new Request { { &request_table, request_name, 1, request_interfaces }, address };
    auto* args = new ResourceArgs { { &args_table, resource_args_name, 1, resource_args_interfaces },
        request_object, nullptr, context };
    raise<ICoreWebView2WebResourceRequestedEventHandler>(
        Event::web_resource_requested, as<ICoreWebView2WebResourceRequestedEventArgs>(args));
    // The handlers have returned by now, so a response must have been put before that; one put
    // later goes unseen.
    if (!args->response) {
        log_line("response " + name + " none");
        return;
    }
    auto const body = read_stream(args->response->content);
    // Written before the body file, so this line is there even if the file cannot be opened.
    log_line("response " + name + " status=" + std::to_string(args->response->status) + " reason="
        + args->response->reason + " bytes=" + std::to_string(body.size()) + " headers="
        + one_line(args->response->headers));
    // A name used twice leaves only the later body. Navigations that are served use the name
    // "document".
    auto const path = answers().output_folder + L"\\" + widen(name) + L".body";
    if (std::FILE* file = _wfopen(path.c_str(), L"wb")) {
        std::fwrite(body.data(), 1, body.size(), file);
        std::fclose(file);
    }
}

namespace {

void content_loading(std::string const& address, UINT64 id, bool error_page)
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2ContentLoadingEventArgsVtbl, loading_args_name>();
        vtable.get_IsErrorPage = loading_get_error_page;
        vtable.get_NavigationId = loading_get_id;
        return vtable;
    }();
    auto* args = new LoadingArgs { { &table, loading_args_name, 1, loading_args_interfaces }, id, error_page };
    // Logged before the event is raised, so the calls that the handlers make stand below this
    // line.
    log_line("content-loading " + address + (error_page ? " error-page" : ""));
    raise<ICoreWebView2ContentLoadingEventHandler>(
        Event::content_loading, as<ICoreWebView2ContentLoadingEventArgs>(args));
}

// Ends a navigation for the program. Status UNKNOWN reports success; any other value makes
// get_IsSuccess answer FALSE.
void navigation_completed(std::string const& address, UINT64 id, COREWEBVIEW2_WEB_ERROR_STATUS status)
{
    static auto const table = [] {
        auto vtable
            = unimplemented_vtable<ICoreWebView2NavigationCompletedEventArgsVtbl, completed_args_name>();
        vtable.get_IsSuccess = completed_get_success;
        vtable.get_WebErrorStatus = completed_get_status;
        vtable.get_NavigationId = completed_get_id;
        return vtable;
    }();
    auto* args = new CompletedArgs { { &table, completed_args_name, 1, completed_args_interfaces }, id, status };
    log_line("navigation-completed " + address + " status=" + std::to_string(status));
    raise<ICoreWebView2NavigationCompletedEventHandler>(
        Event::navigation_completed, as<ICoreWebView2NavigationCompletedEventArgs>(args));
}

} // namespace

// The documented order: NavigationStarting, (SourceChanged), ContentLoading,
// ..., NavigationCompleted.
void begin_navigation()
{
    if (!web_view_ready("begin-navigation"))
        return;
    // start_navigation has moved the counter on, so the id it used is one less: the first
    // navigation takes 1, the counter stands at 2, and 1 is stored. If the program cancelled, the
    // completion has been raised already and nothing stays under way.
    if (start_navigation(the_web_view->last_navigation, false))
        the_web_view->under_way = the_web_view->next_navigation - 1;
}

namespace {

// The navigation begun before, or one started now; none if the program
// cancelled it.
std::optional<UINT64> navigation_to_end(std::string const& address)
{
    // Taken and cleared in one step, so a navigation begun earlier is ended once, and the program
    // does not get a second NavigationStarting for it.
    if (auto const begun = std::exchange(the_web_view->under_way, std::nullopt))
        return begun;
    if (!start_navigation(address, false))
        return std::nullopt;
    return the_web_view->next_navigation - 1;
}

} // namespace

// Plays a load that succeeds. Without `finish` it stops after ContentLoading, and since the
// navigation no longer counts as under way, the next such step starts a new one.
void serve_navigation(bool finish)
{
    if (!web_view_ready("serve-navigation"))
        return;
    // A copy, because a handler may call Navigate during these events and change last_navigation;
    // the whole sequence must speak of one address.
    std::string const address = the_web_view->last_navigation;
    auto const started = navigation_to_end(address);
    if (!started)
        return;
    UINT64 const id = *started;
    request(address, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT, "document",
        COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT);
    // Set before ContentLoading, so a handler that calls get_Source there sees the new address.
    the_web_view->source = address;
    content_loading(address, id, false);
    if (finish)
        navigation_completed(address, id, COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN);
}

// As a load that ends on the runtime's error page.
void fail_navigation(COREWEBVIEW2_WEB_ERROR_STATUS status)
{
    if (!web_view_ready("fail-navigation"))
        return;
    std::string const address = the_web_view->last_navigation;
    auto const started = navigation_to_end(address);
    if (!started)
        return;
    UINT64 const id = *started;
    // No request comes first and `source` stays as it was; the program sees the error page under
    // the address it asked for.
    content_loading(address, id, true);
    navigation_completed(address, id, status);
}

// Ends the navigation without ContentLoading, as one broken off before any content came.
void cancel_navigation()
{
    if (!web_view_ready("cancel-navigation"))
        return;
    std::string const address = the_web_view->last_navigation;
    // Empty if the program itself cancelled in NavigationStarting. start_navigation has sent the
    // completion in that case, and a second one must not follow.
    auto const started = navigation_to_end(address);
    if (started)
        navigation_completed(address, *started, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED);
}

// Changes what get_Source answers without raising an event or asking for the document.
void show_source(std::string const& address)
{
    if (!web_view_ready("source"))
        return;
    log_line("source " + address);
    the_web_view->source = address;
}

namespace {

// The view is a parameter because a late message must reach the handlers registered on the
// replaced view, not those of the current one.
void raise_message(std::string const& source, std::string const& text, WebView* view)
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2WebMessageReceivedEventArgsVtbl, message_args_name>();
        vtable.get_Source = message_get_source;
        vtable.get_WebMessageAsJson = message_get_json;
        vtable.TryGetWebMessageAsString = message_try_string;
        return vtable;
    }();
    auto* args = new MessageArgs { { &table, message_args_name, 1, message_args_interfaces }, source, text };
    raise<ICoreWebView2WebMessageReceivedEventHandler>(
        Event::web_message_received, as<ICoreWebView2WebMessageReceivedEventArgs>(args), view);
}

} // namespace

void post_message(std::string const& source, std::string const& text)
{
    if (web_view_ready("message"))
        raise_message(source, text, the_web_view);
}

void post_message_of_previous_view(std::string const& source, std::string const& text)
{
    // Null until a second controller has been delivered; only then has a view been replaced.
    if (!the_previous_web_view) {
        log_line("STAND-IN-ERROR previous-view-message before a second web view exists");
        return;
    }
    log_line("previous web-view " + std::to_string(the_previous_web_view->number) + " message");
    raise_message(source, text, the_previous_web_view);
}

// Raises the starting event for the page or for a frame, and returns whether the program let the
// navigation go on. False also covers a missing web view.
bool start_navigation(std::string const& address, bool frame)
{
    if (!web_view_ready("navigation"))
        return false;
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2NavigationStartingEventArgsVtbl, navigation_args_name>();
        vtable.get_Uri = navigation_get_uri;
        vtable.get_Cancel = navigation_get_cancel;
        vtable.put_Cancel = navigation_put_cancel;
        vtable.get_NavigationId = navigation_get_id;
        vtable.get_IsUserInitiated = navigation_get_flag;
        vtable.get_IsRedirected = navigation_get_flag;
        return vtable;
    }();
    // The id is taken before the handlers run, so get_NavigationId gives them the same id as the
    // completion that follows.
    auto* args = new NavigationArgs { { &table, navigation_args_name, 1, navigation_args_interfaces }, address,
        the_web_view->next_navigation++ };
    raise<ICoreWebView2NavigationStartingEventHandler>(
        frame ? Event::frame_navigation_starting : Event::navigation_starting,
        as<ICoreWebView2NavigationStartingEventArgs>(args));
    // Logged after the event, since only now is the program's decision known.
    log_line(std::string(frame ? "frame-navigation " : "navigation ") + address
        + (args->cancel ? " cancelled" : " allowed"));
    // COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED "is also used ...
    // when the app cancels a navigation via NavigationStarting event". A
    // frame's completion is an event of its own, which the program does not
    // watch.
    if (args->cancel && !frame)
        navigation_completed(address, args->id, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED);
    return !args->cancel;
}

// Opens nothing: it raises the event and logs whether the program marked it handled and whether it
// supplied a window.
void request_new_window(std::string const& address)
{
    if (!web_view_ready("new-window"))
        return;
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2NewWindowRequestedEventArgsVtbl, new_window_args_name>();
        vtable.get_Uri = new_window_get_uri;
        vtable.put_Handled = new_window_put_handled;
        vtable.get_Handled = new_window_get_handled;
        vtable.put_NewWindow = new_window_put_window;
        vtable.get_IsUserInitiated = new_window_get_user;
        vtable.GetDeferral = new_window_get_deferral;
        return vtable;
    }();
    auto* args = new NewWindowArgs { { &table, new_window_args_name, 1, new_window_args_interfaces }, address };
    raise<ICoreWebView2NewWindowRequestedEventHandler>(
        Event::new_window_requested, as<ICoreWebView2NewWindowRequestedEventArgs>(args));
    log_line("new-window " + address + (args->handled ? " handled" : " unhandled")
        + (args->new_window_set ? " with-window" : " no-window"));
}

namespace {

// Logs a line before the handlers run and one after. The second carries a running number that
// covers all views, so a scenario can wait until a particular report has been dealt with.
void raise_process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind, WebView* view)
{
    static auto const table = [] {
        auto vtable = unimplemented_vtable<ICoreWebView2ProcessFailedEventArgsVtbl, failed_args_name>();
        vtable.get_ProcessFailedKind = failed_get_kind;
        return vtable;
    }();
    auto* args = new FailedArgs { { &table, failed_args_name, 1, failed_args_interfaces }, kind };
    static int reports = 0;
    log_line("process-failed " + std::to_string(kind));
    raise<ICoreWebView2ProcessFailedEventHandler>(
        Event::process_failed, as<ICoreWebView2ProcessFailedEventArgs>(args), view);
    log_line("process-failed " + std::to_string(kind) + " handled " + std::to_string(++reports));
}

} // namespace

void fail_process(COREWEBVIEW2_PROCESS_FAILED_KIND kind)
{
    if (!web_view_ready("process-failed"))
        return;
    // Set before the event, so that a handler which navigates away at once finds the view hung and
    // clears it. Other kinds of failure leave the state alone.
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE)
        the_web_view->hung = true;
    raise_process_failed(kind, the_web_view);
}

// Raises the event on the replaced view only; the current one is not marked as hung.
void fail_process_of_previous_view(COREWEBVIEW2_PROCESS_FAILED_KIND kind)
{
    if (!the_previous_web_view) {
        log_line("STAND-IN-ERROR previous-view-process-failed before a second web view exists");
        return;
    }
    log_line("previous web-view " + std::to_string(the_previous_web_view->number));
    raise_process_failed(kind, the_previous_web_view);
}

void close_window()
{
    log_line("close-window");
    // Posted, not sent: the window handles the close after the step that is running has returned
    // to the message loop.
    PostMessageW(parent_window(), WM_CLOSE, 0, 0);
}

void post_message_at_close(std::string const& source, std::string const& text)
{
    // The close is queued first: whatever the call then queues comes after
    // it, so the call is still under way when the window goes.
    close_window();
    post_message(source, text);
}

void move_window()
{
    log_line("move-window");
    RECT frame {};
    GetWindowRect(parent_window(), &frame);
    // Moves by 16 pixels each way, from 100,50 to 116,66 for example. The flags make the zero size
    // and the null window order be ignored, so the program sees a move without a resize.
    SetWindowPos(parent_window(), nullptr, frame.left + 16, frame.top + 16, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace standin
