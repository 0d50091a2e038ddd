/*
 * Keeps one schedule per cause; m_cause names the outage's cause and, when empty, means none is
 * on.
 */
#include "host/policies/load_retries.hpp"

namespace corvane::host {

std::chrono::milliseconds LoadRetries::load_failed(RetryCause cause)
{
    RetrySchedule& schedule = schedule_of(cause);
    // Holds for an empty m_cause too, so an outage's first failure starts over.
    if (m_cause != cause)
        schedule.reset();
    m_cause = cause;
    return schedule.next_delay();
}

void LoadRetries::page_committed()
{
    m_cause.reset();
    m_unreachable.reset();
    m_certificate_fault.reset();
}

bool LoadRetries::network_back()
{
    if (!m_cause)
        return false;
    // m_cause stays set: only a commit ends the outage.
    schedule_of(*m_cause).reset();
    return true;
}

RetrySchedule& LoadRetries::schedule_of(RetryCause cause)
{
    return cause == RetryCause::CertificateFault ? m_certificate_fault : m_unreachable;
}

} // namespace corvane::host
