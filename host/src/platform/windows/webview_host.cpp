#include "webview_host.h"

#include "com_handler.h"
#include "com_ptr.h"
#include "crash_loop_guard.h"
#include "environment_options.h"
#include "hresult_error.h"
#include "navigation_guard.h"
#include "page_background.h"
#include "private_origin_requests.h"
#include "webview_bridge.h"
#include "wide_text.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <chrono>
#include <iostream>
#include <utility>

namespace vantaroks::windows_shell {
namespace {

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

struct WebViewHost::State : std::enable_shared_from_this<WebViewHost::State> {
    HWND window = nullptr;
    WebViewOptions options;
    EmbeddedFiles const* files = nullptr;
    Dispatcher const* dispatcher = nullptr;
    FailureHandler failed;
    bool closed = false;
    bool page_shown = false;
    // A page that keeps failing is not reloaded for ever.
    CrashLoopGuard process_failures { 3, std::chrono::seconds(60) };
    ComPtr<ICoreWebView2Environment> environment;
    ComPtr<ICoreWebView2Controller> controller;
    ComPtr<ICoreWebView2> web_view;

    void fail(SystemError error)
    {
        if (closed)
            return;
        closed = true;
        // The handler may end the host, and with it this member: it runs
        // from a local of its own.
        auto const handler = std::move(failed);
        failed = nullptr;
        if (handler)
            handler(std::move(error));
    }

    void process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
    [[nodiscard]] Result<Unit> watch_page();

    HRESULT environment_created(HRESULT result, ICoreWebView2Environment* created);
    HRESULT controller_created(HRESULT result, ICoreWebView2Controller* created);
    [[nodiscard]] Result<Unit> set_up_view();
};

HRESULT WebViewHost::State::environment_created(HRESULT result, ICoreWebView2Environment* created)
{
    if (closed)
        return S_OK;
    if (FAILED(result) || !created) {
        fail(hresult_error(FAILED(result) ? result : E_FAIL, "the web view's environment cannot be created"));
        return S_OK;
    }
    environment = created;
    ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> handler;
    handler.Attach(make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
        IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [self = shared_from_this()](HRESULT outcome, ICoreWebView2Controller* controller_made) {
            return self->controller_created(outcome, controller_made);
        }));
    HRESULT const started = environment->CreateCoreWebView2Controller(window, handler.Get());
    if (FAILED(started))
        fail(hresult_error(started, "the web view cannot be created"));
    return S_OK;
}

HRESULT WebViewHost::State::controller_created(HRESULT result, ICoreWebView2Controller* created)
{
    if (closed) {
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

// The page's process can fail while the program runs. Before the page was
// first shown the web view could not be set up at all; after it, the page
// is reloaded, unless that keeps happening. The browser process ending
// takes the whole web view with it.
void WebViewHost::State::process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind)
{
    if (closed)
        return;
    auto const code = static_cast<std::uint32_t>(kind);
    bool const page_lost = kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED
        || kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED
        || kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE;
    if (!page_lost) {
        // A helper process (GPU, utility, a frame's): the runtime replaces it.
        std::cerr << "the web view's helper process failed (kind " << code << ")\n";
        return;
    }
    if (!page_shown) {
        fail(SystemError { code, "the web view's process ended before the page was shown" });
        return;
    }
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
        fail(SystemError { code, "the web view's browser process ended" });
        return;
    }
    if (process_failures.record_failure(CrashLoopGuard::Clock::now()) == CrashLoopGuard::Verdict::give_up) {
        fail(SystemError { code, "the web view's page process failed 3 times within a minute" });
        return;
    }
    std::cerr << "the web view's page process failed (kind " << code << "); the page is reloaded\n";
    HRESULT const reloaded = web_view->Reload();
    if (FAILED(reloaded))
        fail(hresult_error(reloaded, "the page cannot be reloaded"));
}

Result<Unit> WebViewHost::State::watch_page()
{
    std::weak_ptr<State> const weak_self = weak_from_this();
    ComPtr<ICoreWebView2ContentLoadingEventHandler> loading;
    loading.Attach(make_handler<ICoreWebView2ContentLoadingEventHandler, IID_ICoreWebView2ContentLoadingEventHandler>(
        [weak_self](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*) {
            if (auto self = weak_self.lock())
                self->page_shown = true;
            return S_OK;
        }));
    EventRegistrationToken token {};
    HRESULT result = web_view->add_ContentLoading(loading.Get(), &token);
    if (FAILED(result))
        return hresult_error(result, "watching the page load");

    ComPtr<ICoreWebView2ProcessFailedEventHandler> failed_process;
    failed_process.Attach(make_handler<ICoreWebView2ProcessFailedEventHandler,
        IID_ICoreWebView2ProcessFailedEventHandler>(
        [weak_self](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
            COREWEBVIEW2_PROCESS_FAILED_KIND kind {};
            auto self = weak_self.lock();
            if (self && SUCCEEDED(args->get_ProcessFailedKind(&kind)))
                self->process_failed(kind);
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
    if (SUCCEEDED(web_view->get_Settings(&view_settings)))
        view_settings->put_AreDevToolsEnabled(FALSE);

    if (auto served = serve_private_origin(web_view.Get(), environment.Get(), options.private_origin, *files); !served)
        return served.error();
    if (auto confined = confine_to_private_origin(web_view.Get(), controller.Get(), options.private_origin);
        !confined)
        return confined.error();

    std::weak_ptr<State> const weak_self = weak_from_this();
    auto bridged = install_bridge(web_view.Get(), *dispatcher, [weak_self](HRESULT added) {
        auto self = weak_self.lock();
        if (!self || self->closed)
            return;
        if (FAILED(added)) {
            self->fail(hresult_error(added, "the bridge cannot be added to the page"));
            return;
        }
        auto const start_address = to_wide(self->options.private_origin + "/");
        HRESULT const navigated = self->web_view->Navigate(start_address.c_str());
        if (FAILED(navigated))
            self->fail(hresult_error(navigated, "the start page cannot be loaded"));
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
    EmbeddedFiles const& files, Dispatcher const& dispatcher, FailureHandler failed)
{
    auto state = std::make_shared<State>();
    state->window = window;
    state->options = std::move(options);
    state->files = &files;
    state->dispatcher = &dispatcher;
    state->failed = std::move(failed);

    ComPtr<ICoreWebView2EnvironmentOptions> environment_options;
    environment_options.Attach(
        make_environment_options(state->options.browser_arguments, state->options.language));
    // The handlers keep the state alive until they have run, even if the
    // host is gone by then; they see `closed` and do nothing.
    ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> handler;
    handler.Attach(make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
        IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        [state](HRESULT result, ICoreWebView2Environment* created) {
            return state->environment_created(result, created);
        }));
    HRESULT const started = CreateCoreWebView2EnvironmentWithOptions(
        nullptr, state->options.data_folder.c_str(), environment_options.Get(), handler.Get());
    if (FAILED(started)) {
        state->closed = true;
        // The loader's answer when it finds no runtime installed.
        if (started == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
            return hresult_error(started, "the web view cannot be created: no WebView2 runtime is installed");
        // A runtime was found but would not start (its entry point missing
        // or refusing).
        return hresult_error(started, "the web view cannot be created: the WebView2 runtime cannot be started");
    }
    return std::unique_ptr<WebViewHost>(new WebViewHost(std::move(state)));
}

WebViewHost::~WebViewHost()
{
    m_state->closed = true;
    m_state->failed = nullptr;
    if (m_state->controller)
        m_state->controller->Close();
    m_state->web_view.Reset();
    m_state->controller.Reset();
    m_state->environment.Reset();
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
