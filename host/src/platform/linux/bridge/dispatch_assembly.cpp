/*
 * Builds the page's command dispatcher over Linux's services: the task runtime starts first, then
 * goes with the other services and the settings' constants to one owner.
 */
#include "bridge/dispatch_assembly.h"

#include "bridge/operation_constants_from_settings.h"
#include "services/clipboard_writer.h"
#include "services/machine_id_source.h"
#include "services/opener.h"
#include "services/task_threads.h"

#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

namespace {

// Asked of the library loaded at run time, not of the headers' macros: 2, 50 and 1 give "WebKitGTK
// 2.50.1".
std::string webkit_version()
{
    return "WebKitGTK " + std::to_string(webkit_get_major_version()) + "."
        + std::to_string(webkit_get_minor_version()) + "." + std::to_string(webkit_get_micro_version());
}

} // namespace

Result<std::unique_ptr<DispatchOwner>> assemble_dispatch(
    AppSettings const& settings, std::string_view private_origin)
{
    // Started before the other services are made, so that a failure here returns with nothing else
    // to undo.
    Result<std::unique_ptr<GlibTaskRuntime>> tasks = GlibTaskRuntime::start();
    if (!tasks)
        return tasks.error();
    return DispatchOwner::create(operation_constants_from_settings(settings, private_origin, webkit_version()),
        DispatchParts {
            .registry = std::make_unique<MachineIdFile>(),
            .clipboard = std::make_unique<GtkClipboardWriter>(),
            .opener = std::make_unique<GioOpener>(),
            .tasks = std::move(*tasks),
        });
}

} // namespace vantaroks::linux_shell
