#pragma once

// Shell.open: hands a web, mail or telephone address to the system, once the
// address lies inside the link scope and the opener program (if one is
// named) is one the shell knows.

#include "bridge/command_call.h"
#include "services/link_scope.h"
#include "services/platform_services.h"

#include <optional>
#include <string>

namespace vantaroks {

struct OpenRequest {
    std::string address;
    std::optional<std::string> program; // `with`; the page never sends it
};

// Runs on a background worker: the system's opener may take its time.
[[nodiscard]] Outcome run_open(OpenRequest const& request, LinkScope const& link_scope, Opener& opener);

} // namespace vantaroks
