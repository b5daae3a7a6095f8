#pragma once

#include "subcommand.h"

namespace vantaroks::probe {

// request <address> [--body]: answers the address as the window's web view
// would get it answered, from the program's own embedded table under the
// Linux private origin. Prints the status, the headers, the body's length and
// SHA-256; with --body, only the body's raw bytes. Miss reports go to `err`.
int run_request_command(std::span<std::string_view const> arguments, std::ostream& out, std::ostream& err);

} // namespace vantaroks::probe
