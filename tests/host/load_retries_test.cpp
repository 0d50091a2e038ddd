/*
 * Checks the delays between attempts to load a page again. Each failure reports its cause and gets
 * the next delay of that cause's schedule. A committed page, the network coming back or a change
 * of cause starts the schedule over.
 */
#include "host/policies/load_retries.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// Taken from the schedules themselves, so the tests pin how delays grow and restart, not their
// length.
constexpr auto k_first = RetrySchedule::k_unreachable.first;
constexpr auto k_first_certificate = RetrySchedule::k_certificate_fault.first;

TEST(LoadRetries, ASecondOutageStartsAgainFromTheFirstDelay)
{
    LoadRetries retries;
    EXPECT_EQ(retries.load_failed(RetryCause::Unreachable), k_first);
    EXPECT_EQ(retries.load_failed(RetryCause::Unreachable), 2 * k_first); // the first attempt failed too
    retries.page_committed();
    EXPECT_FALSE(retries.waiting());

    EXPECT_EQ(retries.load_failed(RetryCause::Unreachable), k_first);
    EXPECT_TRUE(retries.waiting());
}

TEST(LoadRetries, TheNetworkComingBackRetriesAtOnceOnlyDuringAnOutage)
{
    LoadRetries retries;
    EXPECT_FALSE(retries.network_back());
    retries.load_failed(RetryCause::Unreachable);
    retries.load_failed(RetryCause::Unreachable);
    EXPECT_TRUE(retries.network_back());
    // The network's return also restarts the schedule: two failures came before it, yet the next
    // one gets the first delay.
    EXPECT_EQ(retries.load_failed(RetryCause::Unreachable), k_first);
}

TEST(LoadRetries, ACertificateFaultIsTriedAgainLessOftenThanAnUnreachableStore)
{
    LoadRetries unreachable;
    LoadRetries certificate;
    // Twelve rounds compare the grown delays too; schedules that levelled off at the same value
    // would fail.
    for (int attempt = 0; attempt < 12; ++attempt) {
        EXPECT_GT(certificate.load_failed(RetryCause::CertificateFault),
            unreachable.load_failed(RetryCause::Unreachable))
            << "attempt " << attempt;
    }
    EXPECT_TRUE(certificate.network_back());
    EXPECT_EQ(certificate.load_failed(RetryCause::CertificateFault), k_first_certificate);
}

TEST(LoadRetries, AChangeOfCauseStartsThatCausesScheduleFromItsFirstDelay)
{
    LoadRetries retries;
    retries.load_failed(RetryCause::Unreachable);
    retries.load_failed(RetryCause::Unreachable);
    EXPECT_EQ(retries.load_failed(RetryCause::CertificateFault), k_first_certificate);
    EXPECT_EQ(retries.load_failed(RetryCause::CertificateFault), 2 * k_first_certificate);
    // The network went while the certificate was being mended.
    EXPECT_EQ(retries.load_failed(RetryCause::Unreachable), k_first);
    // The certificate schedule had reached its second delay before the network went, but it does
    // not resume there.
    EXPECT_EQ(retries.load_failed(RetryCause::CertificateFault), k_first_certificate);
}

} // namespace
} // namespace corvane::host
