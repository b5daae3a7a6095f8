#pragma once

// The dispatcher: every call the page makes on the command surface ends
// here and gets exactly one outcome. Calls from pages that are not on the private origin are
// refused first; then the built-in groups, the plug-in names and the
// program's own command take their turn.

#include "bridge/builtin_groups.h"
#include "bridge/command_call.h"
#include "bridge/operation_constants.h"
#include "result.h"
#include "services/link_scope.h"
#include "services/platform_services.h"
#include "services/registry.h"
#include "services/task_runtime.h"

#include <functional>
#include <string_view>

namespace vantaroks {

struct DispatcherServices {
    registry::RegistryApi& registry;
    TaskRuntime& tasks;
    ClipboardWriter& clipboard;
    Opener& opener;
};

class Dispatcher {
public:
    using Completion = std::function<void(Outcome)>;

    // Nothing in it can fail at present. The services must outlive the
    // dispatcher and every task it has started.
    [[nodiscard]] static Result<Dispatcher> create(OperationConstants config, DispatcherServices services);

    // On the UI thread. `page_address` is the address of the page that sent
    // the call. `done` is called exactly once, always on the UI thread:
    // before this returns for the program's own command and for refusals,
    // later (through the task runtime) for the built-in operations.
    void dispatch(CommandCall call, std::string_view page_address, Completion done) const;

private:
    Dispatcher(OperationConstants config, DispatcherServices services, LinkScope link_scope);

    void dispatch_builtin(BuiltInCall const& call, Completion done) const;
    [[nodiscard]] Outcome run_own_command(std::string const& name) const;
    [[nodiscard]] BuiltInServices builtin_services() const;

    OperationConstants m_config;
    DispatcherServices m_services;
    LinkScope m_link_scope;
};

} // namespace vantaroks
