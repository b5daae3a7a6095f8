#pragma once

// When to reload a page whose process has stopped answering. The web view
// reports such a page again and again for as long as it hangs; a page that
// is merely busy for a while comes back by itself, and a reload would throw
// away what it was doing. So a reload comes only once one hang has been
// reported `reports_before_reload` times, and a hang is over once the page
// shows it is alive or no report has come for `quiet_period`. A hang never
// ends the program. The clock is the caller's, so the rule can be checked
// without waiting.

#include <chrono>
#include <cstddef>
#include <optional>

namespace vantaroks {

class HangWatch {
public:
    using Clock = std::chrono::steady_clock;

    enum class Verdict {
        wait,
        reload,
    };

    HangWatch(std::size_t reports_before_reload, Clock::duration quiet_period)
        : m_reports_before_reload(reports_before_reload), m_quiet_period(quiet_period)
    {
    }

    // The page was reported unresponsive at `now` (never earlier than the
    // report before it). After a reload the count starts again.
    [[nodiscard]] Verdict record_report(Clock::time_point now);

    // The page did something only a responsive page does.
    void page_responded();

private:
    std::size_t m_reports_before_reload;
    Clock::duration m_quiet_period;
    std::size_t m_reports = 0;
    std::optional<Clock::time_point> m_last_report;
};

} // namespace vantaroks
