#pragma once

// The web view in the main window: its environment (data folder, language,
// browser arguments), the private origin's files, the command bridge and the
// confinement to the private origin, then the start page.

#include "app_settings.h"
#include "bridge/dispatcher.h"
#include "requests/embedded_files.h"
#include "result.h"
#include "web_view/missing_runtime.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace vantaroks::windows_shell {

struct WebViewOptions {
    std::wstring data_folder;
    std::wstring language;
    std::wstring browser_arguments;
    std::string private_origin; // scheme and host, no trailing "/"
};

// The window shell's defaults for this user and application.
[[nodiscard]] Result<WebViewOptions> default_web_view_options(AppSettings const& settings);

class WebViewHost {
public:
    using FailureHandler = std::function<void(SystemError)>;
    // Runs a task later from the UI thread's message loop, never from within
    // the caller.
    using Poster = std::function<void(std::function<void()>)>;

    // On the UI thread, with COM initialised there. The web view is created
    // asynchronously: a failure then is reported to `failed`, on the UI
    // thread. `files` and `dispatcher` must outlive the host; `post` is how
    // the host creates the web view again after its browser process ended.
    // Without a WebView2 runtime installed, fails with missing_runtime_error().
    [[nodiscard]] static Result<std::unique_ptr<WebViewHost>> start(HWND window, WebViewOptions options,
        EmbeddedFiles const& files, Dispatcher const& dispatcher, FailureHandler failed, Poster post);

    ~WebViewHost();
    WebViewHost(WebViewHost const&) = delete;
    WebViewHost& operator=(WebViewHost const&) = delete;

    void fit(RECT client);
    void focus();
    void window_moved();

private:
    struct State;
    explicit WebViewHost(std::shared_ptr<State> state) : m_state(std::move(state)) { }

    std::shared_ptr<State> m_state;
};

} // namespace vantaroks::windows_shell
