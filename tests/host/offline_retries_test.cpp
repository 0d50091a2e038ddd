/*
 * Checks the delays between reload attempts: a second failure doubles the wait, and a committed
 * page or a returning network starts again at the first delay.
 */
#include "host/policies/offline_retries.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

constexpr auto k_first = RetrySchedule::k_first_delay;

TEST(OfflineRetries, ASecondOutageStartsAgainFromTheFirstDelay)
{
    OfflineRetries retries;
    EXPECT_EQ(retries.load_failed(), k_first);
    EXPECT_EQ(retries.load_failed(), 2 * k_first); // the first attempt failed too
    retries.page_committed();
    EXPECT_FALSE(retries.offline());

    EXPECT_EQ(retries.load_failed(), k_first);
    EXPECT_TRUE(retries.offline());
}

TEST(OfflineRetries, TheNetworkComingBackRetriesAtOnceOnlyDuringAnOutage)
{
    OfflineRetries retries;
    EXPECT_FALSE(retries.network_back());
    retries.load_failed();
    // After two failures the schedule is past its first delay, so k_first below proves that
    // network_back() reset it.
    retries.load_failed();
    EXPECT_TRUE(retries.network_back());
    EXPECT_EQ(retries.load_failed(), k_first);
}

} // namespace
} // namespace corvane::host
