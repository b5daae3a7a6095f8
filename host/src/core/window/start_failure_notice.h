#pragma once

// A start that fails ends with one line on standard error. Started from the
// Start menu, Explorer or a desktop's menu, the program has no terminal, and
// nobody reads that line: each platform then shows it in a window of its
// own as well, before the process ends.

#include "result.h"

#include <string_view>

namespace vantaroks {

// `message` is the line already written for `failure`. Shows it to the
// person at the screen when standard error reaches nobody who will read it,
// and returns once they have dismissed it; otherwise returns at once. It
// cannot fail in a way that matters: the exit that follows is the same.
void show_start_failure_notice(SystemError const& failure, std::string_view message);

} // namespace vantaroks
