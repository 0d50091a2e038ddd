/*
 * Counts automatic reloads in a sliding window, dropping expired ones before checking the budget.
 */
#include "host/policies/crash_budget.hpp"

namespace corvane::host {

bool CrashBudget::spend(Clock::time_point now)
{
    while (!m_spent.empty() && now - m_spent.front() >= m_window)
        m_spent.pop_front();
    // With 3 per 60 s, reloads at 0, 10 and 20 s refuse a crash at 59 s but allow one at 60 s.
    // Refusals are not counted.
    if (m_spent.size() >= m_reloads)
        return false;
    m_spent.push_back(now);
    return true;
}

} // namespace corvane::host
