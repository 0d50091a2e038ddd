/*
 * Pins the exact delays two presets of the schedule hand out. Each next_delay call moves the
 * schedule one step on, so the tests draw a whole run from one object and compare it in order.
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
    RetrySchedule schedule(RetrySchedule::k_unreachable);
    // Doubling 32 s would give 64 s, so the sixth delay is cut to 60 s; two more draws show that
    // it holds.
    const std::vector<milliseconds> expected { seconds(2), seconds(4), seconds(8), seconds(16), seconds(32),
        seconds(60), seconds(60), seconds(60) };
    EXPECT_EQ(delays(schedule, 8), expected);
}

TEST(RetrySchedule, ResetStartsOverFromTheFirstDelay)
{
    RetrySchedule schedule(RetrySchedule::k_unreachable);
    // Ten draws go past the cap, so without the reset the next delay would be 60 s, not 2 s.
    delays(schedule, 10);
    schedule.reset();
    const std::vector<milliseconds> expected { seconds(2), seconds(4) };
    EXPECT_EQ(delays(schedule, 2), expected);
}

TEST(RetrySchedule, ACertificateFaultWaitsHalfAMinuteFirstAndAtMostTenMinutes)
{
    RetrySchedule schedule(RetrySchedule::k_certificate_fault);
    const std::vector<milliseconds> expected { seconds(30), seconds(60), seconds(120), seconds(240),
        seconds(480), seconds(600), seconds(600) };
    EXPECT_EQ(delays(schedule, 7), expected);
}

} // namespace
} // namespace corvane::host
