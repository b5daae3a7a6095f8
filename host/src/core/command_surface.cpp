#include "command_surface.h"

namespace vantaroks {

Result<std::unique_ptr<CommandSurface>> CommandSurface::create(CommandSurfaceConfig config, CommandSurfaceParts parts)
{
    std::unique_ptr<CommandSurface> surface(new CommandSurface(std::move(parts)));
    CommandSurfaceParts const& owned = surface->m_parts;
    Result<Dispatcher> dispatcher = Dispatcher::create(std::move(config),
        DispatcherServices { *owned.registry, *owned.tasks, *owned.clipboard, *owned.opener });
    if (!dispatcher)
        return dispatcher.error();
    surface->m_dispatcher.emplace(std::move(*dispatcher));
    return surface;
}

CommandSurface::~CommandSurface()
{
    // Tasks refer to the dispatcher and the services: no task may run once
    // those are gone.
    m_parts.tasks.reset();
}

} // namespace vantaroks
