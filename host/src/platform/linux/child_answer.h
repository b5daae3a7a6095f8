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
// than 0. The child is reaped before return either way. The child is a
// copy of the calling thread alone: whatever another thread held locked
// stays locked there, so `question` may use only what glibc keeps usable in
// the child of a threaded process (malloc, stdio, dlopen) and what it loads
// itself. Call before the program's own threads start; a library's own may
// already run (WebKit's script engine starts its heap's scavenger from a
// constructor, before main).
[[nodiscard]] Result<char> answer_from_child(std::function<char()> const& question, std::chrono::milliseconds deadline);

} // namespace vantaroks::linux_shell
