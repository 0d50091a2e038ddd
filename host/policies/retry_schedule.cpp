/*
 * Hands out the stored delay and doubles it: 2, 4, 8, 16, 32, then 60 seconds.
 */
#include "host/policies/retry_schedule.hpp"

#include <algorithm>

namespace corvane::host {

std::chrono::milliseconds RetrySchedule::next_delay()
{
    const std::chrono::milliseconds delay = m_next;
    m_next = std::min(m_next * 2, k_longest_delay);
    return delay;
}

} // namespace corvane::host
