/*
 * Remembers per window id when a close request was last held, so a second request to hold within
 * ten seconds is turned down.
 */
#include "app/close_hold.hpp"

namespace corvane::app {

bool CloseHolds::hold(std::uint32_t window_id, Clock::time_point now)
{
    auto held = m_held_at.find(window_id);
    if (held != m_held_at.end() && now - held->second < k_hold_span) {
        // Erased, so a further request counts as a first one again.
        m_held_at.erase(held);
        return false;
    }
    m_held_at.insert_or_assign(window_id, now);
    return true;
}

void CloseHolds::forget(std::uint32_t window_id)
{
    m_held_at.erase(window_id);
}

} // namespace corvane::app
