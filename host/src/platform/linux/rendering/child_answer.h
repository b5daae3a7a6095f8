#pragma once

// A question whose asking may hang or crash the process that asks it (a GPU
// driver's initialisation), asked in a child process instead: whatever
// happens there, the caller gets an answer or an error by the deadline, or
// a short grace after it.
//
// A process held in a driver's kernel call ignores SIGKILL until the call
// returns, so the caller never waits for the process that asks. That one
// (the asker) is a grandchild: its parent (the keeper) does nothing but
// wait for it and pass its wait status down a pipe, and is the only process
// the caller signals and reaps. The keeper runs none of the question's code
// and dies at once when killed; the asker dies with it (its parent-death
// signal is SIGKILL) as soon as its kernel call lets it, and is reaped then
// by init or the nearest subreaper.

#include "result.h"

#include <chrono>
#include <functional>

namespace vantaroks::linux_shell {

// How long the asker is given to be seen ending once it has answered or
// closed its end of the pipe. Mesa's software renderer, asked on a busy
// two-core machine, ended and had its end passed on 4 to 12 ms after its
// answer; eight times the longest leaves room for a busier start. It is
// spent in full only when the asker is held in its driver's teardown, which
// is what the deadline is for, and it is short next to the second the
// rendering path gives a driver.
inline constexpr std::chrono::milliseconds end_grace { 100 };

// Runs `question` in a forked grandchild and returns the byte it answers.
// An error when it does not answer by `deadline` (it is killed), ends
// without answering (a crash, a call to exit) or with a status other than
// 0, or is not seen to end within `end_grace` of answering: an answer from
// a driver that cannot finish its own teardown is not trusted. Returns no
// later than `deadline` + `end_grace`, however the asker fares; the keeper
// is reaped before return. Both are copies of the calling thread alone:
// whatever another thread held locked stays locked there, so `question` may
// use only what glibc keeps usable in the child of a threaded process
// (malloc, stdio, dlopen, fork) and what it loads itself. Call before the
// program's own threads start; a library's own may already run (WebKit's
// script engine starts its heap's scavenger from a constructor, before
// main).
[[nodiscard]] Result<char> answer_from_child(std::function<char()> const& question, std::chrono::milliseconds deadline);

} // namespace vantaroks::linux_shell
