/*
 * Keeps failure times oldest first, so that expired ones leave from the front before the new one
 * is counted.
 */
#include "web_view/crash_loop_guard.h"

namespace vantaroks {

CrashLoopGuard::Verdict CrashLoopGuard::record_failure(Clock::time_point now)
{
    while (!m_recent.empty() && now - m_recent.front() >= m_period)
        m_recent.pop_front();
    m_recent.push_back(now);
    return m_recent.size() >= m_limit ? Verdict::give_up : Verdict::restart;
}

} // namespace vantaroks
