#include "windows_command_surface.h"

#include "com_ptr.h"
#include "command_surface_settings.h"
#include "shell_execute_opener.h"
#include "ui_task_runtime.h"
#include "webview2_sdk.h"
#include "wide_text.h"
#include "win32_clipboard_writer.h"
#include "win32_registry.h"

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

Result<std::unique_ptr<CommandSurface>> create_command_surface(
    AppSettings const& settings, std::string_view private_origin)
{
    auto tasks = UiTaskRuntime::start();
    if (!tasks)
        return tasks.error();
    return CommandSurface::create(command_surface_config(settings, private_origin, web_view_version()),
        CommandSurfaceParts {
            .registry = std::make_unique<Win32Registry>(),
            .clipboard = std::make_unique<Win32ClipboardWriter>(),
            .opener = std::make_unique<ShellExecuteOpener>(),
            .tasks = std::move(*tasks),
        });
}

} // namespace vantaroks::windows_shell
