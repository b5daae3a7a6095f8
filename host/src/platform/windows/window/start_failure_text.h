#pragma once

// What the notice of a failed start says: the line written to standard
// error, and for the missing WebView2 runtime, where to get one.

#include "result.h"

#include <string>
#include <string_view>

namespace vantaroks::windows_shell {

[[nodiscard]] std::string start_failure_text(SystemError const& failure, std::string_view message);

} // namespace vantaroks::windows_shell
