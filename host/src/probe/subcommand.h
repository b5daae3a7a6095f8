#pragma once

// The probe's commands: each one a name, its usage and the function that
// runs it with the words after the name.

#include <ostream>
#include <span>
#include <string_view>

namespace vantaroks::probe {

inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2; // the caller prints the command's usage

using SubcommandFunction = int (*)(std::span<std::string_view const> arguments, std::ostream& out, std::ostream& err);

struct Subcommand {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    SubcommandFunction run;
};

} // namespace vantaroks::probe
