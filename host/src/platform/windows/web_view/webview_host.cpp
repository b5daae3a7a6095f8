#include "web_view/webview_host.h"

#include "bridge/message_handler.h"
#include "com_handler.h"
#include "com_ptr.h"
#include "diagnostic_sink.h"
#include "hresult_error.h"
#include "web_view/crash_loop_guard.h"
#include "web_view/environment_options.h"
#include "web_view/hang_watch.h"
#include "web_view/navigation_guard.h"
#include "web_view/page_background.h"
#include "web_view/private_origin_files.h"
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
// whether its event comes from the current view and what it means in the
// current phase; `enter` is the one place the phase changes, and the table
// below names every change it allows.
enum class Phase {
    // The first environment, controller and view are being made, up to the
    // start page's Navigate.
    creating,
    // The start page has been asked for and has not loaded yet: a lost
    // process, a failed load or a hang now means the page cannot be shown
    // at all.
    loading_start_page,
    // The start page loaded: a lost page is reloaded, a hung one left and
    // loaded again, a lost browser made anew.
    shown,
    // The page hung: the host asked for the blank page, and once that is in
    // asks for the start page again.
    leaving_hung_page,
    // The browser process ended after the page was shown: a new environment,
    // controller and view are being made, up to the start page's Navigate.
    recreating,
    // The start page has been asked for again, by a view made anew or after
    // a hang: a failed load ends the program, as at the start; a lost or
    // hung page is brought back, as once it is shown.
    reloading_start_page,
    // The host failed or is being destroyed: nothing is done any more.
    closing,
};

char const* phase_name(Phase phase)
{
    switch (phase) {
    case Phase::creating: return "creating";
    case Phase::loading_start_page: return "loading_start_page";
    case Phase::shown: return "shown";
    case Phase::leaving_hung_page: return "leaving_hung_page";
    case Phase::recreating: return "recreating";
    case Phase::reloading_start_page: return "reloading_start_page";
    case Phase::closing: return "closing";
    }
    return "unknown";
}

struct Transition {
    Phase from;
    Phase to;
};

// Every change of phase but the one into closing, which any phase may make.
constexpr Transition transitions[] = {
    // The bridge's script is in: the start page is asked for.
    { Phase::creating, Phase::loading_start_page },
    { Phase::recreating, Phase::reloading_start_page },
    // The start page loaded.
    { Phase::loading_start_page, Phase::shown },
    { Phase::reloading_start_page, Phase::shown },
    // The page hung: left for the blank page; still hung, left once more.
    { Phase::shown, Phase::leaving_hung_page },
    { Phase::reloading_start_page, Phase::leaving_hung_page },
    { Phase::leaving_hung_page, Phase::leaving_hung_page },
    // The blank page is in: the start page again.
    { Phase::leaving_hung_page, Phase::reloading_start_page },
    // The browser process ended: everything made anew, again if the new
    // view loses it in turn.
    { Phase::shown, Phase::recreating },
    { Phase::leaving_hung_page, Phase::recreating },
    { Phase::reloading_start_page, Phase::recreating },
    { Phase::recreating, Phase::recreating },
};

constexpr bool allowed(Phase from, Phase to)
{
    if (to == Phase::closing)
        return true;
    for (auto const& each : transitions)
        if (each.from == from && each.to == to)
            return true;
    return false;
}

struct WebViewHost::State : std::enable_shared_from_this<WebViewHost::State> {
    HWND window = nullptr;
    WebViewOptions options;
    EmbeddedFiles const* files = nullptr;
    Dispatcher const* dispatcher = nullptr;
    FailureHandler failed;
    Poster post;
    Phase phase = Phase::creating;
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

    // A change the table does not name is a fault of this file, never of
    // the web view: it is said, and the phase stays as it is.
    void enter(Phase next)
    {
        if (phase == Phase::closing)
            return;
        if (!allowed(phase, next)) {
            standard_error().line(std::string("programming fault: the web view host cannot go from ")
                + phase_name(phase) + " to " + phase_name(next));
            return;
        }
        phase = next;
        // Whatever hang was reported belongs to the page the phase before
        // stood for.
        hang.page_responded();
    }

    [[nodiscard]] bool awaiting_start_page() const
    {
        return phase == Phase::loading_start_page || phase == Phase::reloading_start_page;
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

    // For the handlers the view's parts install: theirs is the same test.
    [[nodiscard]] IsCurrentView current_view_test()
    {
        return [weak_self = weak_from_this()](ICoreWebView2* sender) {
            auto self = weak_self.lock();
            return self && self->from_current_view(sender);
        };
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
    void navigate_to_start_page();
    void start_page_ready(ICoreWebView2* view, HRESULT added);
    void process_failed(ICoreWebView2* sender, COREWEBVIEW2_PROCESS_FAILED_KIND kind);
    void browser_lost();
    void page_hangs(std::uint32_t code);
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

// In a phase that awaits the start page: it is asked for.
void WebViewHost::State::navigate_to_start_page()
{
    auto const start_address = to_wide(options.private_origin + "/");
    HRESULT const navigated = web_view->Navigate(start_address.c_str());
    if (FAILED(navigated))
        fail(hresult_error(navigated, "the start page cannot be loaded"));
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
    enter(phase == Phase::creating ? Phase::loading_start_page : Phase::reloading_start_page);
    navigate_to_start_page();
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
        page_hangs(code);
        return;
    }
    bool const browser_ended = kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
    if (!browser_ended && kind != COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) {
        // A helper process (GPU, utility, a frame's): the runtime replaces it.
        standard_error().line("the web view's helper process failed (kind " + std::to_string(code) + ")");
        return;
    }
    if (before_first_page()) {
        fail(SystemError { code, "the web view's process ended before the page was shown" });
        return;
    }
    auto const now = CrashLoopGuard::Clock::now();
    if (browser_ended) {
        if (browser_process_failures.record_failure(now) == CrashLoopGuard::Verdict::give_up) {
            fail(SystemError { code, "the web view's browser process ended 3 times within a minute" });
            return;
        }
        browser_lost();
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

// "The app has to recreate a new WebView to recover from this failure".
void WebViewHost::State::browser_lost()
{
    standard_error().line("the web view's browser process ended; the web view is created again");
    enter(Phase::recreating);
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
}

void WebViewHost::State::page_hangs(std::uint32_t code)
{
    if (hang.record_report(HangWatch::Clock::now()) == HangWatch::Verdict::wait) {
        standard_error().line("the web view's page does not respond");
        return;
    }
    if (before_first_page()) {
        fail(SystemError { code, "the web view's page stopped responding before it was shown" });
        return;
    }
    if (phase == Phase::recreating) {
        // The new view holds no page of ours yet, and asks for the start
        // page once its bridge is in: leaving now would load the start page
        // without it.
        standard_error().line("the web view's page does not respond; the start page is about to be loaded anyway");
        return;
    }
    standard_error().line("the web view's page has not responded for a while; it is left and loaded again");
    // Entered first: the navigation guard asks for it when the blank page's
    // navigation starts.
    enter(Phase::leaving_hung_page);
    // Not the end of the program either: the next reports of the hang try
    // again.
    if (FAILED(web_view->Navigate(blank_page)))
        standard_error().line("the hung page cannot be left");
}

// "Shown" is a main-frame navigation's completion with success: ContentLoading
// comes before any content, and a failed navigation may or may not raise it.
void WebViewHost::State::navigation_completed(ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args)
{
    if (!from_current_view(sender))
        return;
    BOOL success = FALSE;
    bool const succeeded = SUCCEEDED(args->get_IsSuccess(&success)) && success;
    COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
    if (!succeeded)
        args->get_WebErrorStatus(&status);
    // A navigation that another replaced, or that the navigation guard
    // refused, completes as cancelled ("also used ... when the app cancels a
    // navigation via NavigationStarting event", the status's documentation):
    // it says nothing of the page the view is on.
    bool const cancelled = status == COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED;
    if (succeeded)
        hang.page_responded();
    if (phase == Phase::leaving_hung_page) {
        // The blank page is in, or its load ended: the start page again.
        if (cancelled)
            return;
        enter(Phase::reloading_start_page);
        navigate_to_start_page();
        return;
    }
    if (!awaiting_start_page() || cancelled)
        return;
    // The guard lets through only the private origin's pages, and the blank
    // page only while a hung page is left, so a load that succeeds now shows
    // the page, whichever navigation of the start page it was.
    if (succeeded) {
        enter(Phase::shown);
        return;
    }
    fail(SystemError { static_cast<std::uint32_t>(status),
        "the start page cannot be shown (web error status " + std::to_string(static_cast<int>(status)) + ")" });
}

Result<Unit> WebViewHost::State::watch_page()
{
    std::weak_ptr<State> const weak_self = weak_from_this();
    EventRegistrationToken token {};

    ComPtr<ICoreWebView2NavigationCompletedEventHandler> completed;
    completed.Attach(make_handler<ICoreWebView2NavigationCompletedEventHandler,
        IID_ICoreWebView2NavigationCompletedEventHandler>(
        [weak_self](ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args) {
            if (auto self = weak_self.lock())
                self->navigation_completed(sender, args);
            return S_OK;
        }));
    HRESULT result = web_view->add_NavigationCompleted(completed.Get(), &token);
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

    if (auto served = serve_private_origin(
            web_view.Get(), environment.Get(), options.private_origin, current_view_test(), *files);
        !served)
        return served.error();
    std::weak_ptr<State> const weak_self = weak_from_this();
    // The one way out of the private origin: the blank page a hung page is
    // left for, asked for by the host itself.
    auto const leaving = [weak_self] {
        auto self = weak_self.lock();
        return self && self->phase == Phase::leaving_hung_page;
    };
    if (auto confined = confine_to_private_origin(
            web_view.Get(), controller.Get(), options.private_origin, current_view_test(), leaving);
        !confined)
        return confined.error();

    ComPtr<ICoreWebView2> const view = web_view;
    auto bridged = install_bridge(web_view.Get(), *dispatcher, options.private_origin, current_view_test(),
        [weak_self, view](HRESULT added) {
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
