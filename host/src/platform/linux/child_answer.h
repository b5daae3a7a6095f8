#pragma once

// A question whose asking may hang or crash the process that asks it (a GPU
// driver's initialisation), asked in a child process instead: whatever
// happens there, the caller gets an answer or an error by the deadline.

#include "result.h"

#include <chrono>
#include <functional>

namespace vantaroks::linux_shell {

// Runs `question` in a forked child and returns the byte it answers. An
// error when the child does not answer by `deadline` (it is killed), ends
// without answering (a crash, a call to exit), or ends with a status other
// than 0. The child is reaped before return either way. Call before any
// other thread runs: the child starts as a copy of this one thread, and
// anything another thread held locked stays locked there.
[[nodiscard]] Result<char> answer_from_child(std::function<char()> const& question, std::chrono::milliseconds deadline);

} // namespace vantaroks::linux_shell
