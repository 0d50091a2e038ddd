#pragma once

#include <chrono>
#include <cstdint>
#include <map>

namespace corvane::app {

// How long a page may hold its window open when the customer closes it. A page that listens for
// the window's close request may hold a request (to finish what it is doing, or to ask); a second
// request within k_hold_span of a held one closes the window whatever the page does, so the
// customer can always close it. Once the span has passed, the next request may be held again.
// GTK-free; the close procedure passes the time in.
class CloseHolds {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds k_hold_span { 10 };

    // A close request of the window `window_id` at `now` that a page asks to hold: true when it
    // is held, false when the window must close all the same.
    bool hold(std::uint32_t window_id, Clock::time_point now);
    // The window has gone.
    void forget(std::uint32_t window_id);

private:
    std::map<std::uint32_t, Clock::time_point> m_held_at;
};

} // namespace corvane::app
