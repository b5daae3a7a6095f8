#include "window/window_shell.h"

#include "bridge/dispatch_assembly.h"
#include "web_view/private_origin.h"
#include "web_view/webview_host.h"
#include "window/dpi_awareness.h"
#include "window/main_window.h"

#include <windows.h>

#include <objbase.h>

#include <optional>

namespace vantaroks {
namespace {

// The web view needs a single-threaded apartment on the UI thread.
class ComApartment {
public:
    ComApartment() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) { }
    ~ComApartment()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    ComApartment(ComApartment const&) = delete;
    ComApartment& operator=(ComApartment const&) = delete;

    [[nodiscard]] HRESULT result() const { return m_result; }

private:
    HRESULT m_result;
};

// Until the last window is gone. A failure of GetMessage itself (an invalid
// handle, which this loop never passes) ends the loop as well.
void run_message_loop()
{
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

Result<Unit> run_window_shell(AppSettings const& settings, EmbeddedFiles const& files)
{
    using namespace windows_shell;

    make_process_dpi_aware();
    ComApartment const com;
    if (FAILED(com.result()))
        return SystemError { static_cast<std::uint32_t>(com.result()), "COM cannot be initialised" };

    std::string const origin(windows_private_origin);
    auto surface = assemble_dispatch(settings, origin);
    if (!surface)
        return surface.error();

    auto options = default_web_view_options(settings);
    if (!options)
        return options.error();
    options->private_origin = origin;

    // The window's events reach the web view once it exists; the window
    // outlives it (declared first, destroyed last).
    std::unique_ptr<WebViewHost> host;
    std::optional<SystemError> failure;
    auto window = MainWindow::create(settings,
        MainWindow::Events {
            .resized = [&host](RECT client) { if (host) host->fit(client); },
            .focused = [&host] { if (host) host->focus(); },
            .moved = [&host] { if (host) host->window_moved(); },
            // The web view is closed while its window is still there, as
            // WebView2 asks; then the loop ends.
            .destroyed = [&host] {
                host.reset();
                PostQuitMessage(0); },
        });
    if (!window)
        return window.error();
    if (settings.window.visible)
        (*window)->show(settings.window.focus);

    HWND const window_handle = (*window)->handle();
    MainWindow* const main_window = window->get();
    auto started = WebViewHost::start(
        window_handle, std::move(*options), files, (*surface)->dispatcher(),
        [&failure, window_handle](SystemError error) {
            // No page can be shown: the window goes, and with it the loop.
            // Closed from the loop rather than here, inside the web view's
            // own callback, which the close would end under its feet.
            failure = std::move(error);
            PostMessageW(window_handle, WM_CLOSE, 0, 0);
        },
        [main_window](std::function<void()> task) { main_window->post(std::move(task)); });
    if (!started)
        return started.error();
    host = std::move(*started);

    run_message_loop();
    host.reset();

    if (failure)
        return *failure;
    return Unit {};
}

} // namespace vantaroks
