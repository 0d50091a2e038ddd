#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace corvane::testing {

// Checks `condition` until it holds or `bound` has passed; returns the last answer. For state that
// nothing announces (window geometry, files on disk). The bound only keeps a broken shell from
// hanging the suite; the result never depends on how long things took.
inline bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    constexpr std::chrono::milliseconds k_step(25);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(k_step);
    }
    return true;
}

} // namespace corvane::testing
