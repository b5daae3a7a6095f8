#include "command_surface.h"

#include "com_ptr.h"
#include "command_surface_settings.h"
#include "wide_text.h"
#include "webview2_sdk.h"

namespace vantaroks::windows_shell {
namespace {

// The runtime the page would run in, as the App group reports the shell's
// version; the SDK's own when no runtime is installed.
std::string web_view_version()
{
    LPWSTR version = nullptr;
    if (SUCCEEDED(GetAvailableCoreWebView2BrowserVersionString(nullptr, &version)) && version)
        return "WebView2 " + to_utf8(take_co_string(version));
    return "WebView2";
}

} // namespace

Result<std::unique_ptr<CommandSurface>> CommandSurface::create(
    AppSettings const& settings, std::string_view private_origin)
{
    std::unique_ptr<CommandSurface> surface(new CommandSurface());
    auto tasks = UiTaskRuntime::start();
    if (!tasks)
        return tasks.error();
    surface->m_tasks = std::move(*tasks);

    auto dispatcher = Dispatcher::create(command_surface_config(settings, private_origin, web_view_version()),
        DispatcherServices { surface->m_registry, *surface->m_tasks, surface->m_clipboard, surface->m_opener });
    if (!dispatcher)
        return dispatcher.error();
    surface->m_dispatcher.emplace(std::move(*dispatcher));
    return surface;
}

CommandSurface::~CommandSurface()
{
    // Tasks refer to the dispatcher and the services: no task may run once
    // those are gone.
    m_tasks.reset();
}

} // namespace vantaroks::windows_shell
