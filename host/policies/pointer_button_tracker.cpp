#include "host/policies/pointer_button_tracker.hpp"

#include <cmath>

namespace corvane::host {

unsigned PointerButtonTracker::dom_buttons_bit(unsigned button)
{
    switch (button) {
    case 1:
        return 1;
    case 2:
        return 4;
    case 3:
        return 2;
    case 8:
        return 8;
    case 9:
        return 16;
    default:
        return 0; // 4 to 7 are wheel steps in X11 numbering, not buttons a page sees
    }
}

int PointerButtonTracker::press(
    unsigned button, std::uint32_t time_ms, double x, double y, MultiClickLimits limits)
{
    // Unsigned difference: correct across the 32-bit wrap of the event clock.
    bool continues = m_click_count > 0 && button == m_last_button && time_ms - m_last_time <= limits.time_ms
        && std::fabs(x - m_last_x) <= limits.distance && std::fabs(y - m_last_y) <= limits.distance;
    m_click_count = continues ? m_click_count + 1 : 1;
    m_last_button = button;
    m_last_time = time_ms;
    m_last_x = x;
    m_last_y = y;
    m_held |= dom_buttons_bit(button) & (8u | 16u);
    return m_click_count;
}

int PointerButtonTracker::release(unsigned button)
{
    m_held &= ~dom_buttons_bit(button);
    return button == m_last_button && m_click_count > 0 ? m_click_count : 1;
}

} // namespace corvane::host
