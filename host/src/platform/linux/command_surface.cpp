/*
 * Starts the task runtime, then creates the dispatcher over it and the surface's own services; if
 * either fails, its error is returned and the half-built surface destroyed.
 */
#include "command_surface.h"

#include "command_surface_settings.h"

#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

namespace {

std::string webkit_version()
{
    return "WebKitGTK " + std::to_string(webkit_get_major_version()) + "."
        + std::to_string(webkit_get_minor_version()) + "." + std::to_string(webkit_get_micro_version());
}

} // namespace

Result<std::unique_ptr<CommandSurface>> CommandSurface::create(
    AppSettings const& settings, std::string_view private_origin)
{
    // On the heap before its parts are wired together, so the members' addresses stay the same
    // when the pointer is returned.
    std::unique_ptr<CommandSurface> surface(new CommandSurface());
    Result<std::unique_ptr<GlibTaskRuntime>> tasks = GlibTaskRuntime::start();
    if (!tasks)
        return tasks.error();
    surface->m_tasks = std::move(*tasks);

    Result<Dispatcher> dispatcher = Dispatcher::create(command_surface_config(settings, private_origin, webkit_version()),
        DispatcherServices { surface->m_registry, *surface->m_tasks, surface->m_clipboard, surface->m_opener });
    if (!dispatcher)
        return dispatcher.error();
    // dispatcher() dereferences this optional unchecked, so no surface is returned before it is
    // filled.
    surface->m_dispatcher.emplace(std::move(*dispatcher));
    return surface;
}

// Left to themselves, members end in reverse order of declaration: the dispatcher would go before
// the runtime.
CommandSurface::~CommandSurface()
{
    // Tasks refer to the dispatcher and the services: no task may run once
    // those are gone.
    m_tasks.reset();
}

} // namespace vantaroks::linux_shell
