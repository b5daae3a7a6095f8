#pragma once

// The window shell's built-in groups as the page sees them: which operations
// the allowlist switches on, how their arguments decode, and what each runs.

#include "bridge/command_call.h"
#include "bridge/operation_constants.h"
#include "services/link_scope.h"
#include "services/platform_services.h"
#include "services/task_runtime.h"

#include <functional>
#include <variant>

namespace vantaroks {

struct BuiltInServices {
    OperationConstants const& config;
    LinkScope const& link_scope;
    TaskRuntime& tasks;
    ClipboardWriter& clipboard;
    Opener& opener;
};

// The work of a decoded call, to be run on a background worker. It may
// block (the clipboard write waits for the UI thread, the opener for the
// system) and it never throws.
using BuiltInTask = std::function<Outcome()>;

// Decodes a built-in call on the UI thread: a refusal to send at once, or the
// task that computes the outcome. The task refers to `services`, which must
// outlive it.
[[nodiscard]] std::variant<Rejection, BuiltInTask> decode_builtin_call(
    BuiltInCall const& call, BuiltInServices const& services);

} // namespace vantaroks
