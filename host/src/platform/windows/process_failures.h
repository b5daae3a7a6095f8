#pragma once

// How often the web view's page process may fail before the program gives
// up: a page that keeps failing is not reloaded for ever.

#include <chrono>
#include <deque>

namespace vantaroks::windows_shell {

class ProcessFailures {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t limit = 3;
    static constexpr std::chrono::seconds window { 60 };

    // Records a failure at `now`; true when it is the limit-th within the
    // window, and the program should stop reloading.
    [[nodiscard]] bool too_many(Clock::time_point now)
    {
        while (!m_times.empty() && now - m_times.front() >= window)
            m_times.pop_front();
        m_times.push_back(now);
        return m_times.size() >= limit;
    }

private:
    std::deque<Clock::time_point> m_times;
};

} // namespace vantaroks::windows_shell
