#include "host/loop/ui_dispatch.hpp"

#include <glib.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::host {
namespace {

TEST(PostToUi, ADefaultPriorityTaskRunsBeforeAnIdleOnePostedEarlier)
{
    // An answer a page waits for must not queue behind releases and notices posted before it.
    std::vector<std::string> ran;
    post_to_ui([&] { ran.push_back("idle"); }, UiPriority::Idle);
    post_to_ui([&] { ran.push_back("default"); }, UiPriority::Default);
    for (int step = 0; step < 100 && ran.size() < 2; ++step)
        g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(ran, (std::vector<std::string> { "default", "idle" }));
}

} // namespace
} // namespace corvane::host
