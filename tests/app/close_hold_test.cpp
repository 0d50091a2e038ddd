#include "app/close_hold.hpp"

#include <gtest/gtest.h>

namespace corvane::app {
namespace {

using std::chrono::milliseconds;
using Clock = CloseHolds::Clock;

const Clock::time_point k_start = Clock::time_point {} + std::chrono::hours(1);

TEST(CloseHolds, AHeldRequestIsFollowedByOneThatCloses)
{
    CloseHolds holds;
    EXPECT_TRUE(holds.hold(1, k_start));
    EXPECT_FALSE(holds.hold(1, k_start + milliseconds(300)));
    // The hold was spent: the window closed, or the next request is a first one again.
    EXPECT_TRUE(holds.hold(1, k_start + milliseconds(600)));
}

TEST(CloseHolds, TheSecondRequestClosesUpToTheEndOfTheSpan)
{
    struct Case {
        milliseconds after;
        bool held;
    };
    const milliseconds span = CloseHolds::k_hold_span;
    const Case cases[] = {
        { milliseconds(0), false },
        { span - milliseconds(1), false },
        { span, true },
        { span * 3, true },
        // The customer's ten seconds, whatever the span is named.
        { milliseconds(9'999), false },
        { milliseconds(10'000), true },
    };
    for (const auto& [after, held] : cases) {
        CloseHolds holds;
        ASSERT_TRUE(holds.hold(1, k_start));
        EXPECT_EQ(holds.hold(1, k_start + after), held) << after.count() << " ms after the held request";
    }
}

TEST(CloseHolds, WindowsAreHeldApart)
{
    CloseHolds holds;
    EXPECT_TRUE(holds.hold(1, k_start));
    EXPECT_TRUE(holds.hold(2, k_start + milliseconds(1)));
    EXPECT_FALSE(holds.hold(2, k_start + milliseconds(2)));
    EXPECT_FALSE(holds.hold(1, k_start + milliseconds(3)));
}

TEST(CloseHolds, AForgottenWindowStartsAfresh)
{
    CloseHolds holds;
    EXPECT_TRUE(holds.hold(7, k_start));
    holds.forget(7);
    // A window that reuses the number is not closed on its first request.
    EXPECT_TRUE(holds.hold(7, k_start + milliseconds(1)));
}

} // namespace
} // namespace corvane::app
