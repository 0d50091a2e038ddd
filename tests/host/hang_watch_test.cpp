/*
 * Drives the watch over a process that is probed for an answer, using made-up times instead of a
 * running clock. A sent probe stays outstanding until its own number is answered or the watch
 * forgets it, and the time since it was sent decides both verdicts: first that a reload is
 * blocked, later that the process hangs.
 */
#include "host/policies/hang_watch.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using std::chrono::milliseconds;
using Clock = HangWatch::Clock;

// Fixed rather than read from the clock: each wait is an exact offset from it, so no test sleeps
// or depends on the machine's speed.
const Clock::time_point k_start = Clock::time_point() + std::chrono::hours(1);

TEST(HangWatch, AProbeWaitingPastTheLimitIsAHang)
{
    HangWatch watch;
    EXPECT_TRUE(watch.probe_due());
    watch.probe_sent(k_start);
    // One probe at a time: a slow process is not flooded with more.
    EXPECT_FALSE(watch.probe_due());
    // The limit itself still passes; the wait has to exceed it.
    EXPECT_FALSE(watch.hung(k_start + HangWatch::k_hang_limit));
    EXPECT_TRUE(watch.hung(k_start + HangWatch::k_hang_limit + milliseconds(1)));
}

TEST(HangWatch, AnAnsweredProbeClearsTheWatch)
{
    HangWatch watch;
    const unsigned probe = watch.probe_sent(k_start);
    watch.answered(probe);
    EXPECT_TRUE(watch.probe_due());
    EXPECT_FALSE(watch.hung(k_start + HangWatch::k_hang_limit * 3));
    EXPECT_FALSE(watch.blocks_reload(k_start + HangWatch::k_hang_limit * 3, true));
}

TEST(HangWatch, TheAnswerOfAProbeToAnEndedProcessSaysNothingOfTheNextOne)
{
    HangWatch watch;
    const unsigned to_the_ended_process = watch.probe_sent(k_start);
    watch.forget();
    EXPECT_TRUE(watch.probe_due());
    watch.probe_sent(k_start + milliseconds(100));
    watch.answered(to_the_ended_process);
    // The late answer carries the first probe's number, so the second stays outstanding and its
    // wait, counted from 100 ms, still runs into a hang.
    EXPECT_FALSE(watch.probe_due());
    EXPECT_TRUE(watch.hung(k_start + milliseconds(100) + HangWatch::k_hang_limit + milliseconds(1)));
}

TEST(HangWatch, ReloadIsBlockedSoonerThanTheHangIsEnded)
{
    static_assert(HangWatch::k_reload_limit < HangWatch::k_probe_interval);
    static_assert(HangWatch::k_probe_interval < HangWatch::k_hang_limit);
    HangWatch watch;
    // With no probe outstanding, only the flag decides.
    EXPECT_FALSE(watch.blocks_reload(k_start, true));
    // WebKit's own verdict counts at once.
    EXPECT_TRUE(watch.blocks_reload(k_start, false));

    watch.probe_sent(k_start);
    EXPECT_FALSE(watch.blocks_reload(k_start + HangWatch::k_reload_limit, true));
    EXPECT_TRUE(watch.blocks_reload(k_start + HangWatch::k_reload_limit + milliseconds(1), true));
    EXPECT_FALSE(watch.hung(k_start + HangWatch::k_reload_limit + milliseconds(1)));
}

TEST(HangWatch, ReloadIsBlockedAfterASecondAndAHangEndedAfterTen)
{
    struct Case {
        milliseconds waiting;
        bool hung;
        bool blocks_reload;
    };
    // Written as plain numbers, not as the constants: changing a limit fails here, while the tests
    // above would follow the new value.
    const Case cases[] = {
        { milliseconds(0), false, false },
        // A page that answers does so within milliseconds: Reload runs its script.
        { milliseconds(500), false, false },
        { milliseconds(1'000), false, false },
        { milliseconds(1'001), false, true },
        { milliseconds(9'999), false, true },
        // The ten seconds the customer is told of.
        { milliseconds(10'000), false, true },
        { milliseconds(10'001), true, true },
    };
    for (const auto& [waiting, hung, blocks_reload] : cases) {
        HangWatch watch;
        watch.probe_sent(k_start);
        EXPECT_EQ(watch.hung(k_start + waiting), hung) << waiting.count() << " ms unanswered";
        EXPECT_EQ(watch.blocks_reload(k_start + waiting, true), blocks_reload)
            << waiting.count() << " ms unanswered";
    }
}

} // namespace
} // namespace corvane::host
