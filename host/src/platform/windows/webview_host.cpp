#include "webview_host.h"

#include "com_handler.h"
#include "com_ptr.h"
#include "crash_loop_guard.h"
#include "diagnostic_sink.h"
#include "environment_options.h"
#include "hang_watch.h"
#include "hresult_error.h"
#include "navigation_guard.h"
#include "page_background.h"
#include "private_origin_requests.h"
#include "webview_bridge.h"
#include "wide_text.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace vantaroks::windows_shell {
namespace {

// What a hung page is left for: "the app can try to navigate away from the
// page to recover" (RENDER_PROCESS_UNRESPONSIVE's documentation). A Reload
// would be served by the same stuck page process.
constexpr wchar_t blank_page[] = L"about:blank";

// The browser arguments when the settings give none.
constexpr wchar_t default_browser_arguments[] = L"--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection";

Result<std::wstring> local_app_data()
{
    PWSTR path = nullptr;
    HRESULT const result = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path);
    auto folder = take_co_string(path);
    if (FAILED(result))
        return hresult_error(result, "finding the local application-data folder");
    return folder;
}

// The locale name of the user's default UI language ("en-US"); empty, which
// leaves the choice to the web view, if the system cannot name it.
std::wstring user_ui_locale_name()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] {};
    LCID const locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) <= 0)
        return {};
    return name;
}

} // namespace

Result<WebViewOptions> default_web_view_options(AppSettings const& settings)
{
    auto folder = local_app_data();
    if (!folder)
        return folder.error();
    return WebViewOptions {
        .data_folder = *folder + L"\\" + to_wide(settings.identifier),
        .language = user_ui_locale_name(),
        .browser_arguments = default_browser_arguments,
        .private_origin = {},
    };
}

// Where the host is in the web view's life. Each event handler first asks
// whether its event belongs to the current phase and comes from the current
// view, and drops it otherwise; `enter` is the one place the phase changes.
enum class Phase {
    // The first environment, controller and view are being made, up to the
    // start page's Navigate.
    creating,
    // The start page has been asked for and has not loaded yet: a lost
    // process or a failed load now means the page cannot be shown at all.
    loading_start_page,
    // The start page loaded: a lost page is reloaded, a hung one left and
    // loaded again, a lost browser made anew.
    shown,
    // The browser process ended after the page was shown: a new environment,
    // controller and view are being made, and load the start page.
    recreating,
    // The host failed or is being destroyed: nothing is done any more.
    closing,
};

struct WebViewHost::State : std::enable_shared_from_this<WebViewHost::State> {
    HWND window = nullptr;
    WebViewOptions options;
    EmbeddedFiles const* files = nullptr;
    Dispatcher const* dispatcher = nullptr;
    FailureHandler failed;
    Poster post;
    Phase phase = Phase::creating;
    // While the start page loads (loading_start_page, or recreating once the
    // new view asked for it): the latest main-frame navigation. A newer one
    // replaces it, as a reload by the user does; only its completion says
    // whether the page is shown.
    bool start_page_requested = false;
    std::optional<std::uint64_t> start_navigation;
    // The hung page has been left for a blank one; once that is loaded the
    // start page is asked for again.
    bool leaving_hung_page = false;
    // Which environment request a completion answers: one made before the
    // view was last made anew is stale.
    unsigned creation = 0;
    // A page or browser that keeps failing is not brought back for ever.
    CrashLoopGuard page_process_failures { 3, std::chrono::seconds(60) };
    CrashLoopGuard browser_process_failures { 3, std::chrono::seconds(60) };
    // A hung page is reported again and again, "every few seconds until the
    // process becomes responsive again" (ProcessFailed's documentation),
    // some 15 seconds apart: the fourth report of one hang, about three
    // quarters of a minute in, has the page left and loaded again; a half
    // minute without a report, or a sign of life from the page, means it
    // came back.
    HangWatch hang { 4, std::chrono::seconds(30) };
    ComPtr<ICoreWebView2Environment> environment;
    ComPtr<ICoreWebView2Controller> controller;
    ComPtr<ICoreWebView2> web_view;

    // The transitions, all of them: creating → loading_start_page → shown →
    // recreating → shown (and recreating again), and from any phase to
    // closing, which is never left.
    void enter(Phase next)
    {
        bool const allowed = next == Phase::closing
            || (phase == Phase::creating && next == Phase::loading_start_page)
            || ((phase == Phase::loading_start_page || phase == Phase::recreating) && next == Phase::shown)
            || (phase == Phase::shown && next == Phase::recreating);
        if (!allowed || phase == Phase::closing)
            return;
        phase = next;
        start_page_requested = next == Phase::loading_start_page;
        start_navigation.reset();
        leaving_hung_page = false;
    }

    [[nodiscard]] bool awaiting_start_page() const
    {
        return phase == Phase::loading_start_page || (phase == Phase::recreating && start_page_requested);
    }

    // Before the start page was first shown the web view could not be set
    // up at all; after it, what is lost is brought back.
    [[nodiscard]] bool before_first_page() const
    {
        return phase == Phase::creating || phase == Phase::loading_start_page;
    }

    [[nodiscard]] bool from_current_view(ICoreWebView2* sender) const
    {
        return phase != Phase::closing && web_view && sender == web_view.Get();
    }

    void fail(SystemError error)
    {
        if (phase == Phase::closing)
            return;
        enter(Phase::closing);
        // The handler may end the host, and with it this member: it runs
        // from a local of its own.
        auto const handler = std::move(failed);
        failed = nullptr;
        if (handler)
            handler(std::move(error));
    }

    [[nodiscard]] HRESULT create_environment();
    void release_view();
    void create_again();
    void start_page_ready(ICoreWebView2* view, HRESULT added);
    void process_failed(ICoreWebView2* sender, COREWEBVIEW2_PROCESS_FAILED_KIND kind);
    void page_hangs();
    void navigation_starting(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args);
    void navigation_completed(ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args);
    [[nodiscard]] Result<Unit> watch_page();

    HRESULT environment_created(unsigned request, HRESULT result, ICoreWebView2Environment* created);
    HRESULT controller_created(unsigned request, HRESULT result, ICoreWebView2Controller* created);
    [[nodiscard]] Result<Unit> set_up_view();
};

HRESULT WebViewHost::State::create_environment()
{
    ComPtr<ICoreWebView2EnvironmentOptions> environment_options;
    environment_options.Attach(make_environment_options(options.browser_arguments, options.language));
    // The handlers keep the state alive until they have run, even if the
    // host is gone by then; they see it closing and do nothing.
    ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> handler;
    handler.Attach(make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
        IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        [self = shared_from_this(), request = ++creation](HRESULT result, ICoreWebView2Environment* created) {
            return self->environment_created(request, result, created);
        }));
    return CreateCoreWebView2EnvironmentWithOptions(
        nullptr, options.data_folder.c_str(), environment_options.Get(), handler.Get());
}

HRESULT WebViewHost::State::environment_created(unsigned request, HRESULT result, ICoreWebView2Environment* created)
{
    if ((phase != Phase::creating && phase != Phase::recreating) || request != creation || environment)
        return S_OK;
    if (FAILED(result) || !created) {
        fail(hresult_error(FAILED(result) ? result : E_FAIL, "the web view's environment cannot be created"));
        return S_OK;
    }
    environment = created;
    ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> handler;
    handler.Attach(make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
        IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [self = shared_from_this(), request](HRESULT outcome, ICoreWebView2Controller* controller_made) {
            return self->controller_created(request, outcome, controller_made);
        }));
    HRESULT const started = environment->CreateCoreWebView2Controller(window, handler.Get());
    if (FAILED(started))
        fail(hresult_error(started, "the web view cannot be created"));
    return S_OK;
}

HRESULT WebViewHost::State::controller_created(unsigned request, HRESULT result, ICoreWebView2Controller* created)
{
    // A controller nobody waits for any more is closed at once.
    if ((phase != Phase::creating && phase != Phase::recreating) || request != creation || controller) {
        if (created)
            created->Close();
        return S_OK;
    }
    if (FAILED(result) || !created) {
        fail(hresult_error(FAILED(result) ? result : E_FAIL, "the web view cannot be created"));
        return S_OK;
    }
    controller = created;
    auto const ready = set_up_view();
    if (!ready)
        fail(ready.error());
    return S_OK;
}

void WebViewHost::State::release_view()
{
    if (controller)
        controller->Close();
    web_view.Reset();
    controller.Reset();
    environment.Reset();
}

// "The app has to recreate a new WebView to recover from this failure": a
// new environment, a new controller, the start page again.
void WebViewHost::State::create_again()
{
    if (phase != Phase::recreating)
        return;
    HRESULT const started = create_environment();
    if (FAILED(started))
        fail(hresult_error(started, "the web view cannot be created again after its browser process ended"));
}

// The bridge's script is in place: the start page is asked for.
void WebViewHost::State::start_page_ready(ICoreWebView2* view, HRESULT added)
{
    if ((phase != Phase::creating && phase != Phase::recreating) || !from_current_view(view))
        return;
    if (FAILED(added)) {
        fail(hresult_error(added, "the bridge cannot be added to the page"));
        return;
    }
    if (phase == Phase::creating)
        enter(Phase::loading_start_page);
    else
        start_page_requested = true;
    auto const start_address = to_wide(options.private_origin + "/");
    HRESULT const navigated = web_view->Navigate(start_address.c_str());
    if (FAILED(navigated))
        fail(hresult_error(navigated, "the start page cannot be loaded"));
}

// The web view's processes can fail while the program runs. Before the page
// was first shown the web view could not be set up at all; after it, a lost
// page is reloaded and a lost browser recreated, unless that keeps
// happening. A hung page is not lost: see page_hangs.
void WebViewHost::State::process_failed(ICoreWebView2* sender, COREWEBVIEW2_PROCESS_FAILED_KIND kind)
{
    if (!from_current_view(sender))
        return;
    auto const code = static_cast<std::uint32_t>(kind);
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE) {
        page_hangs();
        return;
    }
    bool const browser_lost = kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
    if (!browser_lost && kind != COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) {
        // A helper process (GPU, utility, a frame's): the runtime replaces it.
        standard_error().line("the web view's helper process failed (kind " + std::to_string(code) + ")");
        return;
    }
    if (before_first_page()) {
        fail(SystemError { code, "the web view's process ended before the page was shown" });
        return;
    }
    auto const now = CrashLoopGuard::Clock::now();
    if (browser_lost) {
        if (browser_process_failures.record_failure(now) == CrashLoopGuard::Verdict::give_up) {
            fail(SystemError { code, "the web view's browser process ended 3 times within a minute" });
            return;
        }
        standard_error().line("the web view's browser process ended; the web view is created again");
        if (phase == Phase::shown) {
            enter(Phase::recreating);
        } else {
            // The view made anew was lost in turn: made anew once more.
            start_page_requested = false;
            start_navigation.reset();
        }
        // Let go of at once, so that whatever the lost view still raises is
        // dropped; closed from the loop, not from within its own event.
        ComPtr<ICoreWebView2Controller> const lost = controller;
        web_view.Reset();
        controller.Reset();
        environment.Reset();
        post([weak_self = weak_from_this(), lost] {
            lost->Close();
            if (auto self = weak_self.lock())
                self->create_again();
        });
        return;
    }
    if (page_process_failures.record_failure(now) == CrashLoopGuard::Verdict::give_up) {
        fail(SystemError { code, "the web view's page process failed 3 times within a minute" });
        return;
    }
    standard_error().line("the web view's page process failed (kind " + std::to_string(code) + "); the page is reloaded");
    HRESULT const reloaded = web_view->Reload();
    if (FAILED(reloaded))
        fail(hresult_error(reloaded, "the page cannot be reloaded"));
}

void WebViewHost::State::page_hangs()
{
    if (hang.record_report(HangWatch::Clock::now()) == HangWatch::Verdict::wait) {
        standard_error().line("the web view's page does not respond");
        return;
    }
    standard_error().line("the web view's page has not responded for a while; it is left and loaded again");
    // Set first: the navigation guard asks for it when the blank page's
    // navigation starts.
    leaving_hung_page = true;
    HRESULT const navigated = web_view->Navigate(blank_page);
    // Not the end of the program either: the next reports try again.
    if (FAILED(navigated)) {
        leaving_hung_page = false;
        standard_error().line("the hung page cannot be left");
    }
}

void WebViewHost::State::navigation_starting(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args)
{
    if (!from_current_view(sender) || !awaiting_start_page())
        return;
    UINT64 id = 0;
    if (SUCCEEDED(args->get_NavigationId(&id)))
        start_navigation = id;
}

// "Shown" is the start navigation's completion with success: ContentLoading
// comes before any content, and a failed navigation may or may not raise it.
void WebViewHost::State::navigation_completed(ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args)
{
    if (!from_current_view(sender))
        return;
    BOOL success = FALSE;
    bool const succeeded = SUCCEEDED(args->get_IsSuccess(&success)) && success;
    if (phase == Phase::shown && leaving_hung_page) {
        // The blank page is in (or its load ended): the start page again.
        leaving_hung_page = false;
        auto const start_address = to_wide(options.private_origin + "/");
        if (FAILED(web_view->Navigate(start_address.c_str())))
            standard_error().line("the start page cannot be loaded again after a hang");
        return;
    }
    // A page that loaded is answering again.
    if (succeeded)
        hang.page_responded();
    if (!awaiting_start_page())
        return;
    // Only a page of the private origin can load (the navigation guard
    // cancels the rest), so a load that succeeds shows the page, whichever
    // navigation of the start page it was.
    if (succeeded) {
        enter(Phase::shown);
        return;
    }
    // A failure decides only for the latest navigation: an earlier one was
    // replaced.
    UINT64 id = 0;
    if (!start_navigation || FAILED(args->get_NavigationId(&id)) || id != *start_navigation)
        return;
    COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
    args->get_WebErrorStatus(&status);
    // Cancelled rather than failed: the user reloaded (F5, Ctrl+R) while
    // the start page loaded. The navigation that replaced it decides.
    if (status == COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED) {
        start_navigation.reset();
        return;
    }
    fail(SystemError { static_cast<std::uint32_t>(status),
        "the start page cannot be shown (web error status " + std::to_string(static_cast<int>(status)) + ")" });
}

Result<Unit> WebViewHost::State::watch_page()
{
    std::weak_ptr<State> const weak_self = weak_from_this();
    EventRegistrationToken token {};

    ComPtr<ICoreWebView2NavigationStartingEventHandler> starting;
    starting.Attach(make_handler<ICoreWebView2NavigationStartingEventHandler,
        IID_ICoreWebView2NavigationStartingEventHandler>(
        [weak_self](ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) {
            if (auto self = weak_self.lock())
                self->navigation_starting(sender, args);
            return S_OK;
        }));
    HRESULT result = web_view->add_NavigationStarting(starting.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "watching the page load");

    ComPtr<ICoreWebView2NavigationCompletedEventHandler> completed;
    completed.Attach(make_handler<ICoreWebView2NavigationCompletedEventHandler,
        IID_ICoreWebView2NavigationCompletedEventHandler>(
        [weak_self](ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args) {
            if (auto self = weak_self.lock())
                self->navigation_completed(sender, args);
            return S_OK;
        }));
    result = web_view->add_NavigationCompleted(completed.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "watching the page load");

    // A page that sends a message is running its script: whatever hang was
    // reported is over.
    ComPtr<ICoreWebView2WebMessageReceivedEventHandler> message;
    message.Attach(make_handler<ICoreWebView2WebMessageReceivedEventHandler,
        IID_ICoreWebView2WebMessageReceivedEventHandler>(
        [weak_self](ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs*) {
            if (auto self = weak_self.lock(); self && self->from_current_view(sender))
                self->hang.page_responded();
            return S_OK;
        }));
    result = web_view->add_WebMessageReceived(message.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "watching the page");

    ComPtr<ICoreWebView2ProcessFailedEventHandler> failed_process;
    failed_process.Attach(make_handler<ICoreWebView2ProcessFailedEventHandler,
        IID_ICoreWebView2ProcessFailedEventHandler>(
        [weak_self](ICoreWebView2* sender, ICoreWebView2ProcessFailedEventArgs* args) {
            COREWEBVIEW2_PROCESS_FAILED_KIND kind {};
            auto self = weak_self.lock();
            if (self && SUCCEEDED(args->get_ProcessFailedKind(&kind)))
                self->process_failed(sender, kind);
            return S_OK;
        }));
    result = web_view->add_ProcessFailed(failed_process.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "watching the web view's processes");
    return Unit {};
}

Result<Unit> WebViewHost::State::set_up_view()
{
    HRESULT result = controller->get_CoreWebView2(&web_view);
    if (FAILED(result))
        return hresult_error(result, "the web view cannot be reached");

    // Until the page paints, the view shows the page's own background.
    ComPtr<ICoreWebView2Controller2> coloured;
    if (SUCCEEDED(controller->QueryInterface(IID_ICoreWebView2Controller2,
            reinterpret_cast<void**>(coloured.GetAddressOf()))))
        coloured->put_DefaultBackgroundColor(
            COREWEBVIEW2_COLOR { 255, page_background.red, page_background.green, page_background.blue });

    if (auto watched = watch_page(); !watched)
        return watched.error();

    ComPtr<ICoreWebView2Settings> view_settings;
    if (SUCCEEDED(web_view->get_Settings(&view_settings))) {
        view_settings->put_AreDevToolsEnabled(FALSE);
        // The page reaches the host through the bridge alone.
        view_settings->put_AreHostObjectsAllowed(FALSE);
    }

    if (auto served = serve_private_origin(web_view.Get(), environment.Get(), options.private_origin, *files); !served)
        return served.error();
    std::weak_ptr<State> const weak_self = weak_from_this();
    // The one way out of the private origin: the blank page a hung page is
    // left for, asked for by the host itself.
    auto const leaving = [weak_self] {
        auto self = weak_self.lock();
        return self && self->leaving_hung_page;
    };
    if (auto confined = confine_to_private_origin(web_view.Get(), controller.Get(), options.private_origin, leaving);
        !confined)
        return confined.error();

    ComPtr<ICoreWebView2> const view = web_view;
    auto bridged = install_bridge(web_view.Get(), *dispatcher, options.private_origin, [weak_self, view](HRESULT added) {
        if (auto self = weak_self.lock())
            self->start_page_ready(view.Get(), added);
    });
    if (!bridged)
        return bridged.error();

    RECT client {};
    GetClientRect(window, &client);
    controller->put_Bounds(client);
    controller->put_IsVisible(TRUE);
    if (GetFocus() == window)
        controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    return Unit {};
}

Result<std::unique_ptr<WebViewHost>> WebViewHost::start(HWND window, WebViewOptions options,
    EmbeddedFiles const& files, Dispatcher const& dispatcher, FailureHandler failed, Poster post)
{
    if (auto allowed = check_loader_overrides(); !allowed)
        return allowed.error();

    auto state = std::make_shared<State>();
    state->window = window;
    state->options = std::move(options);
    state->files = &files;
    state->dispatcher = &dispatcher;
    state->failed = std::move(failed);
    state->post = std::move(post);

    HRESULT const started = state->create_environment();
    if (FAILED(started)) {
        state->enter(Phase::closing);
        // The loader's answer when it finds no runtime installed.
        if (started == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
            return missing_runtime_error();
        // A runtime was found but would not start (its entry point missing
        // or refusing).
        return hresult_error(started, "the web view cannot be created: the WebView2 runtime cannot be started");
    }
    return std::unique_ptr<WebViewHost>(new WebViewHost(std::move(state)));
}

WebViewHost::~WebViewHost()
{
    m_state->enter(Phase::closing);
    m_state->failed = nullptr;
    m_state->release_view();
}

void WebViewHost::fit(RECT client)
{
    if (m_state->controller)
        m_state->controller->put_Bounds(client);
}

void WebViewHost::window_moved()
{
    // Windowed web views place their own pop-ups (menus, tooltips) from it.
    if (m_state->controller)
        m_state->controller->NotifyParentWindowPositionChanged();
}

void WebViewHost::focus()
{
    if (m_state->controller)
        m_state->controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
}

} // namespace vantaroks::windows_shell
