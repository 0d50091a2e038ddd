#include "host/policies/crash_budget.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using std::chrono::seconds;
using Clock = CrashBudget::Clock;

const Clock::time_point k_start = Clock::time_point() + std::chrono::hours(1);

TEST(CrashBudget, AllowsThreeReloadsAMinuteByDefault)
{
    CrashBudget budget;
    EXPECT_TRUE(budget.spend(k_start));
    EXPECT_TRUE(budget.spend(k_start + seconds(1)));
    EXPECT_TRUE(budget.spend(k_start + seconds(2)));
    // A page that crashes at once keeps crashing: the fourth crash waits for the customer, and so
    // do further ones while the window still holds three reloads.
    EXPECT_FALSE(budget.spend(k_start + seconds(3)));
    EXPECT_FALSE(budget.spend(k_start + seconds(59)));
}

TEST(CrashBudget, ReloadsOlderThanTheWindowNoLongerCount)
{
    CrashBudget budget(2, seconds(10));
    EXPECT_TRUE(budget.spend(k_start));
    EXPECT_TRUE(budget.spend(k_start + seconds(5)));
    EXPECT_FALSE(budget.spend(k_start + seconds(9)));
    // The first reload leaves the window at exactly its length.
    EXPECT_TRUE(budget.spend(k_start + seconds(10)));
    EXPECT_FALSE(budget.spend(k_start + seconds(14)));
    EXPECT_TRUE(budget.spend(k_start + seconds(15)));
}

TEST(CrashBudget, RefusedCrashesDoNotUseTheBudget)
{
    CrashBudget budget(1, seconds(10));
    EXPECT_TRUE(budget.spend(k_start));
    for (int second = 1; second < 10; ++second)
        EXPECT_FALSE(budget.spend(k_start + seconds(second)));
    // Only the one reload counted, so the budget is back once it is out of the window.
    EXPECT_TRUE(budget.spend(k_start + seconds(10)));
}

} // namespace
} // namespace corvane::host
