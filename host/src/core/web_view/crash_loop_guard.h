#pragma once

// When to stop bringing a failed part back: a part that fails over and over
// again (its process dies as soon as it is started, say) would otherwise keep
// the program busy restarting it for ever. The clock is the caller's, so the
// rule can be checked without waiting.

#include <chrono>
#include <cstddef>
#include <deque>

namespace vantaroks {

class CrashLoopGuard {
public:
    using Clock = std::chrono::steady_clock;

    enum class Verdict {
        restart,
        give_up,
    };

    // Gives up at the `limit`th failure that falls within `period` of the
    // failures before it.
    CrashLoopGuard(std::size_t limit, Clock::duration period) : m_limit(limit), m_period(period) { }

    // Records a failure that happened at `now` (never earlier than the one
    // recorded before it).
    [[nodiscard]] Verdict record_failure(Clock::time_point now);

private:
    std::size_t m_limit;
    Clock::duration m_period;
    std::deque<Clock::time_point> m_recent;
};

} // namespace vantaroks
