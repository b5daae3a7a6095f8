#pragma once

// Everything the page's command calls need, owned in one place so that
// teardown runs in a safe order: the task runtime, whose workers use the
// dispatcher and the services, is stopped first. Each window shell only
// chooses the parts.

#include "bridge/dispatcher.h"
#include "bridge/operation_constants.h"
#include "result.h"
#include "services/platform_services.h"
#include "services/registry.h"
#include "services/task_runtime.h"

#include <memory>
#include <optional>

namespace vantaroks {

// The platform's services and threads, handed over to the surface.
struct DispatchParts {
    std::unique_ptr<registry::RegistryApi> registry;
    std::unique_ptr<ClipboardWriter> clipboard;
    std::unique_ptr<Opener> opener;
    std::unique_ptr<TaskRuntime> tasks;
};

class DispatchOwner {
public:
    // On the UI thread, which must also be the one that destroys it. Every
    // part must be present.
    [[nodiscard]] static Result<std::unique_ptr<DispatchOwner>> create(
        OperationConstants config, DispatchParts parts);

    ~DispatchOwner();

    DispatchOwner(DispatchOwner const&) = delete;
    DispatchOwner& operator=(DispatchOwner const&) = delete;

    [[nodiscard]] Dispatcher const& dispatcher() const { return *m_dispatcher; }

private:
    explicit DispatchOwner(DispatchParts parts) : m_parts(std::move(parts)) { }

    DispatchParts m_parts;
    std::optional<Dispatcher> m_dispatcher;
};

} // namespace vantaroks
