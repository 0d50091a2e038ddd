#include "tests/support/main_context.hpp"

#include <glib.h>

#include <thread>

namespace corvane::testing {

bool iterate_until(const std::function<bool()>& condition, std::chrono::milliseconds bound,
    const std::function<void()>& each_round)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        if (each_round)
            each_round();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Work that arrives from other threads does not always wake the context: look again soon.
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace corvane::testing
