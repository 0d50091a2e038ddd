#pragma once

#include <chrono>

namespace corvane::host {

// How long to wait before each automatic attempt to load a page that could not be shown: the
// first delay at first, doubling after every attempt, never more than the longest. Pure; the
// host's load wiring runs the timer.
class RetrySchedule {
public:
    struct Bounds {
        std::chrono::milliseconds first;
        std::chrono::milliseconds longest;
    };
    // The store could not be reached: a few seconds at first, never more than a minute apart.
    static constexpr Bounds k_unreachable { std::chrono::seconds(2), std::chrono::minutes(1) };
    // The store's certificate failed its check: a fault that its operators mend in minutes or hours
    // and that no attempt can hurry, so half a minute at first, never more than ten minutes apart.
    static constexpr Bounds k_certificate_fault { std::chrono::seconds(30), std::chrono::minutes(10) };

    explicit RetrySchedule(Bounds bounds)
        : m_bounds(bounds)
        , m_next(bounds.first)
    {
    }

    // The delay before the next attempt; the one after it is twice as long, up to the longest.
    std::chrono::milliseconds next_delay();
    // The page loaded, or the network came back: the next delay is the first one again.
    void reset() { m_next = m_bounds.first; }

private:
    Bounds m_bounds;
    std::chrono::milliseconds m_next;
};

} // namespace corvane::host
