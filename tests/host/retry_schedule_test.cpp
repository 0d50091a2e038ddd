/*
 * Checks the waits a RetrySchedule hands out: they double, stop growing at a minute, and start
 * over after a reset. The delays helper draws them one by one, so a test compares plain lists.
 */
#include "host/policies/retry_schedule.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace corvane::host {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

std::vector<milliseconds> delays(RetrySchedule& schedule, int count)
{
    std::vector<milliseconds> taken;
    for (int i = 0; i < count; ++i)
        taken.push_back(schedule.next_delay());
    return taken;
}

TEST(RetrySchedule, DoublesFromAFewSecondsUpToAMinuteAndStaysThere)
{
    RetrySchedule schedule;
    const std::vector<milliseconds> expected { seconds(2), seconds(4), seconds(8), seconds(16), seconds(32),
        seconds(60), seconds(60), seconds(60) };
    EXPECT_EQ(delays(schedule, 8), expected);
}

TEST(RetrySchedule, ResetStartsOverFromTheFirstDelay)
{
    RetrySchedule schedule;
    // The cap is reached at the sixth draw, so ten draws reset it from the far end.
    delays(schedule, 10);
    schedule.reset();
    const std::vector<milliseconds> expected { seconds(2), seconds(4) };
    EXPECT_EQ(delays(schedule, 2), expected);
}

} // namespace
} // namespace corvane::host
