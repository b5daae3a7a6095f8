#pragma once

// Everything the page's command calls need, owned in one place so that
// teardown runs in a safe order: the task runtime, whose workers use the
// dispatcher and the services, is stopped first. Each window shell only
// chooses the parts.

#include "command_surface_config.h"
#include "dispatcher.h"
#include "platform_services.h"
#include "registry.h"
#include "result.h"
#include "task_runtime.h"

#include <memory>
#include <optional>

namespace vantaroks {

// The platform's services and threads, handed over to the surface.
struct CommandSurfaceParts {
    std::unique_ptr<registry::RegistryApi> registry;
    std::unique_ptr<ClipboardWriter> clipboard;
    std::unique_ptr<Opener> opener;
    std::unique_ptr<TaskRuntime> tasks;
};

class CommandSurface {
public:
    // On the UI thread, which must also be the one that destroys it. Every
    // part must be present.
    [[nodiscard]] static Result<std::unique_ptr<CommandSurface>> create(
        CommandSurfaceConfig config, CommandSurfaceParts parts);

    ~CommandSurface();

    CommandSurface(CommandSurface const&) = delete;
    CommandSurface& operator=(CommandSurface const&) = delete;

    [[nodiscard]] Dispatcher const& dispatcher() const { return *m_dispatcher; }

private:
    explicit CommandSurface(CommandSurfaceParts parts) : m_parts(std::move(parts)) { }

    CommandSurfaceParts m_parts;
    std::optional<Dispatcher> m_dispatcher;
};

} // namespace vantaroks
