/*
 * Paces reloads while a page is offline, from failed load to committed page.
 */
#include "host/policies/offline_retries.hpp"

namespace corvane::host {

std::chrono::milliseconds OfflineRetries::load_failed()
{
    m_offline = true;
    return m_schedule.next_delay();
}

void OfflineRetries::page_committed()
{
    m_offline = false;
    m_schedule.reset();
}

bool OfflineRetries::network_back()
{
    if (!m_offline)
        return false;
    // Restarts the delays but stays offline; only a committed page clears that.
    m_schedule.reset();
    return true;
}

} // namespace corvane::host
