/*
 * Counts the reports of one hang; a long enough gap, a reload verdict or page_responded sets the
 * count back to zero.
 */
#include "web_view/hang_watch.h"

namespace vantaroks {

HangWatch::Verdict HangWatch::record_report(Clock::time_point now)
{
    if (m_last_report && now - *m_last_report >= m_quiet_period)
        m_reports = 0;
    m_last_report = now;
    if (++m_reports < m_reports_before_reload)
        return Verdict::wait;
    m_reports = 0;
    return Verdict::reload;
}

void HangWatch::page_responded()
{
    m_reports = 0;
    m_last_report.reset();
}

} // namespace vantaroks
