#include "host/policies/retry_schedule.hpp"

#include <algorithm>

namespace corvane::host {

std::chrono::milliseconds RetrySchedule::next_delay()
{
    const std::chrono::milliseconds delay = m_next;
    m_next = std::min(m_next * 2, m_bounds.longest);
    return delay;
}

} // namespace corvane::host
