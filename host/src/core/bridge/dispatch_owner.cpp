#include "bridge/dispatch_owner.h"

namespace vantaroks {

Result<std::unique_ptr<DispatchOwner>> DispatchOwner::create(OperationConstants config, DispatchParts parts)
{
    std::unique_ptr<DispatchOwner> surface(new DispatchOwner(std::move(parts)));
    DispatchParts const& owned = surface->m_parts;
    Result<Dispatcher> dispatcher = Dispatcher::create(std::move(config),
        DispatcherServices { *owned.registry, *owned.tasks, *owned.clipboard, *owned.opener });
    if (!dispatcher)
        return dispatcher.error();
    surface->m_dispatcher.emplace(std::move(*dispatcher));
    return surface;
}

DispatchOwner::~DispatchOwner()
{
    // Tasks refer to the dispatcher and the services: no task may run once
    // those are gone.
    m_parts.tasks.reset();
}

} // namespace vantaroks
