#pragma once

#include <chrono>
#include <functional>

namespace corvane::testing {

// Iterates GLib's default main context on this thread until `condition` holds or `bound` has
// passed; returns the last answer. `each_round`, when given, runs before every check (a test that
// plays the event loop runs the loop's queued tasks there). The bound only keeps a broken test from
// hanging the suite; the result never depends on how long things took.
bool iterate_until(const std::function<bool()>& condition, std::chrono::milliseconds bound,
    const std::function<void()>& each_round = {});

} // namespace corvane::testing
