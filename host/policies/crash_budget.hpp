#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

namespace corvane::host {

// How many times a page whose web content process died is reloaded by itself: at most
// `reloads` times within any `window`. A page that brings its process down at once would
// otherwise be reloaded for ever; past the budget it waits for the customer. Pure: the caller
// passes the time.
class CrashBudget {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t k_default_reloads = 3;
    static constexpr std::chrono::seconds k_default_window { 60 };

    explicit CrashBudget(std::size_t reloads = k_default_reloads, Clock::duration window = k_default_window)
        : m_reloads(reloads)
        , m_window(window)
    {
    }

    // A crash at `now`: true when it may be answered by an automatic reload (which is then counted).
    bool spend(Clock::time_point now);

private:
    std::size_t m_reloads;
    Clock::duration m_window;
    std::deque<Clock::time_point> m_spent; // the reloads within the window, oldest first
};

} // namespace corvane::host
