#include "bridge/dispatch_assembly.h"

#include "bridge/operation_constants_from_settings.h"
#include "com_ptr.h"
#include "services/clipboard_writer.h"
#include "services/machine_id_source.h"
#include "services/opener.h"
#include "services/task_threads.h"
#include "web_view/webview2_sdk.h"
#include "wide_text.h"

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

Result<std::unique_ptr<DispatchOwner>> assemble_dispatch(
    AppSettings const& settings, std::string_view private_origin)
{
    auto tasks = UiTaskRuntime::start();
    if (!tasks)
        return tasks.error();
    return DispatchOwner::create(operation_constants_from_settings(settings, private_origin, web_view_version()),
        DispatchParts {
            .registry = std::make_unique<Win32Registry>(),
            .clipboard = std::make_unique<Win32ClipboardWriter>(),
            .opener = std::make_unique<ShellExecuteOpener>(),
            .tasks = std::move(*tasks),
        });
}

} // namespace vantaroks::windows_shell
