#pragma once

// The real dispatcher for the suites that make command calls, and one
// call made as the page makes it, waited for on this (the UI) thread.

#include "bridge/dispatch_assembly.h"
#include "check.h"

#include <memory>
#include <optional>
#include <string>

namespace vantaroks::windows_tests {

// Nothing, after a failed check, when the surface cannot start.
[[nodiscard]] std::unique_ptr<DispatchOwner> start_dispatch(Checks& checks);

// The call's outcome; nothing if none came within the guard's bound. The
// page address defaults to the private origin's root.
[[nodiscard]] std::optional<Outcome> call_and_wait(
    Dispatcher const& dispatcher, CommandCall call, std::string const& page_address = {});

} // namespace vantaroks::windows_tests
