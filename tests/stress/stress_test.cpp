// The real shell under load from the store's page (tests/gui/store/stress/stress.js): thousands of
// invokes in flight, a burst of events to a thousand listeners, reload storms with answers still
// on their way (parked for the channel fetch, or pending over the custom scheme), and a flood of
// messages on the message channel. Each scenario checks that every call that should be answered
// is answered once and that the shell process's resident memory after the load is within a few
// MiB of its level after the warm-up; the figures are printed.
#include "tests/support/build_kind.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_store.hpp"
#include "tests/support/wait.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace corvane::testing {
namespace {

// How far the shell's resident memory may be above its warmed-up level after a scenario: room for
// allocator caches and WebKit's own bookkeeping, far below what a leak per call or per load
// leaves (each scenario moves tens to hundreds of MiB through the shell).
constexpr long k_settled_kib = 10 * 1024;
// Allocators give freed memory back on a schedule of their own (WebKit's within a second of the
// work ending), so the settled level is waited for, this long at most: what a leak holds never
// comes back.
constexpr std::chrono::seconds k_settle_bound(10);

// VmRSS of a process in KiB, or -1 when it cannot be read.
long resident_kib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

enum class Transport { CustomScheme, MessageChannel };

class StressTest : public ShellTest {
protected:
    // Starts the shell on /stress/<scenario>, lets it warm up, reads its memory, lets the load run
    // and answers the scenario's "done" report, having printed and checked the memory figures.
    std::optional<Report> run(const std::string& scenario, Transport transport = Transport::CustomScheme)
    {
        StoreResponse page;
        page.body = "<!doctype html><html><head><meta charset=\"utf-8\"><title>stress</title>"
                    "<script src=\"/report.js\"></script><script src=\"/stress/stress.js\"></script>"
                    "</head><body></body></html>";
        // Connecting to the custom scheme is refused, so the bridge carries everything over the channel.
        if (transport == Transport::MessageChannel)
            page.headers.emplace_back("Content-Security-Policy", "connect-src 'self'");
        StoreResponse start = StoreResponse::redirect("/stress/" + scenario);
        store().add_handler("/", [start](const StoreRequest&) { return start; });
        store().add_handler("/stress/" + scenario, [page](const StoreRequest&) { return page; });
        store().hold("/stress/go");

        ShellProcess* shell = launch();
        if (!shell)
            return std::nullopt;
        auto warm = store().wait_for_report("warm");
        if (!warm) {
            ADD_FAILURE() << scenario << ": the page did not warm up" << output_of(*shell);
            return std::nullopt;
        }
        long warm_kib = resident_kib(shell->pid());
        store().release("/stress/go");
        auto done = store().wait_for_report("done");
        if (!done) {
            ADD_FAILURE() << scenario << ": the page did not finish" << output_of(*shell);
            return std::nullopt;
        }
        long done_kib = resident_kib(shell->pid());
        const auto settles = [&] {
            done_kib = resident_kib(shell->pid());
            return done_kib - warm_kib < k_settled_kib;
        };
        // Under the sanitizers freed blocks wait in quarantine: the figures are printed, not judged.
        const bool settled = k_sanitized_build || wait_until(settles, k_settle_bound);
        std::printf("%s: shell resident memory %.1f MiB after warm-up, %.1f MiB after the load (%+.1f MiB)\n",
            scenario.c_str(), warm_kib / 1024.0, done_kib / 1024.0, (done_kib - warm_kib) / 1024.0);
        EXPECT_GT(warm_kib, 0);
        EXPECT_TRUE(settled) << scenario << ": memory did not settle within " << k_settled_kib / 1024
                             << " MiB of its level after the warm-up";
        EXPECT_FALSE(done->contains("error")) << done->dump();
        return done;
    }
};

// Without reloads, an answer for which the page has no callback is one answered twice.
void expect_answered_once(const Report& done)
{
    EXPECT_EQ(done["strayAnswers"], 0) << "a call was answered twice: " << done.dump();
}

TEST_F(StressTest, TenThousandInvokesWithTwoHundredInFlightAreEachAnsweredOnce)
{
    auto done = run("invokes");
    ASSERT_TRUE(done.has_value());
    expect_answered_once(*done);
    EXPECT_EQ((*done)["answered"], 10000) << done->dump();
    EXPECT_EQ((*done)["failed"], 0) << done->dump();
}

TEST_F(StressTest, ABurstOfEmitsReachesEachOfAThousandListenersOncePerEmit)
{
    auto done = run("listeners");
    ASSERT_TRUE(done.has_value());
    expect_answered_once(*done);
    EXPECT_EQ((*done)["listeners"], 1000) << done->dump();
    EXPECT_EQ((*done)["fewest"], 20) << done->dump();
    EXPECT_EQ((*done)["most"], 20) << done->dump();
}

TEST_F(StressTest, ParkedResultsOfReloadedPagesDoNotAccumulate)
{
    auto done = run("parked", Transport::MessageChannel);
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ((*done)["loads"], 100);
    EXPECT_EQ((*done)["answered"], 50) << done->dump();
    // Each committed document drops what was parked for the one before, so at most the answers to
    // the last page's messages that arrived after the final page committed can still be held.
    std::printf("parked: %d results still held after 100 loads of 20\n", (*done)["leftBehind"].get<int>());
    EXPECT_LE((*done)["leftBehind"], 20) << done->dump();
    EXPECT_EQ((*done)["parkedAnswerBytes"], 32 * 32 * 4) << done->dump();
}

TEST_F(StressTest, AHundredReloadsWithCommandsPendingLeaveTheShellAnswering)
{
    auto done = run("reloads");
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ((*done)["loads"], 100);
    EXPECT_EQ((*done)["answered"], 50) << done->dump();
}

TEST_F(StressTest, AFloodOfMessagesOnTheChannelLeavesTheShellAnswering)
{
    auto done = run("flood");
    ASSERT_TRUE(done.has_value());
    expect_answered_once(*done);
    EXPECT_EQ((*done)["answered"], 5000) << done->dump();
    EXPECT_EQ((*done)["failed"], 0) << done->dump();
}

} // namespace
} // namespace corvane::testing
