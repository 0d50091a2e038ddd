#pragma once

#include <chrono>

namespace corvane::host {

// How long to wait before each automatic attempt to load a page that could not be reached: a few
// seconds at first, doubling after every attempt, never more than a minute. Pure; the host's load
// wiring runs the timer.
class RetrySchedule {
public:
    static constexpr std::chrono::milliseconds k_first_delay { std::chrono::seconds(2) };
    static constexpr std::chrono::milliseconds k_longest_delay { std::chrono::minutes(1) };

    // The delay before the next attempt; the one after it is twice as long, up to the cap.
    std::chrono::milliseconds next_delay();
    // The page loaded, or the network came back: the next delay is the first one again.
    void reset() { m_next = k_first_delay; }

private:
    std::chrono::milliseconds m_next = k_first_delay;
};

} // namespace corvane::host
