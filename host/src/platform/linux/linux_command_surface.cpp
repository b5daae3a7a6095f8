/*
 * Assembles the command surface from this platform's parts, starting the task runtime first
 * because that step can fail.
 */
#include "linux_command_surface.h"

#include "command_surface_settings.h"
#include "gio_opener.h"
#include "glib_task_runtime.h"
#include "gtk_clipboard_writer.h"
#include "machine_id_registry.h"

#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

namespace {

// Asks the library loaded at run time, not the headers built against; 2, 44 and 1 give "WebKitGTK
// 2.44.1".
std::string webkit_version()
{
    return "WebKitGTK " + std::to_string(webkit_get_major_version()) + "."
        + std::to_string(webkit_get_minor_version()) + "." + std::to_string(webkit_get_micro_version());
}

} // namespace

Result<std::unique_ptr<CommandSurface>> create_command_surface(
    AppSettings const& settings, std::string_view private_origin)
{
    Result<std::unique_ptr<GlibTaskRuntime>> tasks = GlibTaskRuntime::start();
    if (!tasks)
        return tasks.error();
    // The runtime's ownership moves into the parts, so `tasks` holds nothing usable afterwards.
    return CommandSurface::create(command_surface_config(settings, private_origin, webkit_version()),
        CommandSurfaceParts {
            .registry = std::make_unique<MachineIdRegistry>(),
            .clipboard = std::make_unique<GtkClipboardWriter>(),
            .opener = std::make_unique<GioOpener>(),
            .tasks = std::move(*tasks),
        });
}

} // namespace vantaroks::linux_shell
