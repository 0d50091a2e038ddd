#pragma once

#include <cstdint>

namespace corvane::host {

// GTK's double-click limits ("gtk-double-click-time", "gtk-double-click-distance").
struct MultiClickLimits {
    std::uint32_t time_ms = 400;
    int distance = 5;
};

// What GTK 3 does not say about the history buttons of one web view: how many clicks a press
// continues (DOM `detail`) and which of them are held (GDK's state has no bits for buttons 8 and 9).
// Pure bookkeeping, fed by the button handlers.
class PointerButtonTracker {
public:
    // A press of `button` at `time_ms`: the click count it makes. A press continues the previous
    // one's count when it is the same button, within the time and distance limits.
    int press(unsigned button, std::uint32_t time_ms, double x, double y, MultiClickLimits limits);
    // A release of `button`: the click count of the press it ends (1 without a press).
    int release(unsigned button);
    // DOM `buttons` bits of the held history buttons: 8 for back, 16 for forward.
    unsigned held_mask() const { return m_held; }

    // DOM `buttons` bit of a pointer button (1 primary, 2 secondary, 4 middle, 8 back, 16 forward).
    static unsigned dom_buttons_bit(unsigned button);

private:
    unsigned m_last_button = 0;
    std::uint32_t m_last_time = 0;
    double m_last_x = 0;
    double m_last_y = 0;
    int m_click_count = 0;
    unsigned m_held = 0;
};

} // namespace corvane::host
