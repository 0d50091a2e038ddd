/*
 * Runs xdotool once with all the keys as arguments, waits for it and turns its outcome into a
 * GoogleTest assertion result.
 */
#include "tests/support/keyboard.hpp"

#include <glib.h>

namespace corvane::testing {

::testing::AssertionResult type_keys(const std::vector<std::string>& keys)
{
    std::vector<std::string> argv { "xdotool", "key" };
    argv.insert(argv.end(), keys.begin(), keys.end());
    // These pointers refer into argv's strings, so argv must not change until the spawn returns.
    std::vector<char*> raw;
    for (auto& arg : argv)
        raw.push_back(arg.data());
    raw.push_back(nullptr);
    gint status = 0;
    GError* error = nullptr;
    if (!g_spawn_sync(nullptr, raw.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
            &status, &error)) {
        auto failure = ::testing::AssertionFailure() << "xdotool did not run: " << error->message;
        g_error_free(error);
        return failure;
    }
    // A successful spawn says just that xdotool started; its exit status shows whether it worked.
    if (!g_spawn_check_wait_status(status, nullptr))
        return ::testing::AssertionFailure() << "xdotool failed";
    return ::testing::AssertionSuccess();
}

} // namespace corvane::testing
