/*
 * Checks that fatal errors end the process with status 101 and a message, using death tests
 * because the code under test exits.
 */
#include "app/fatal.hpp"
#include "app/gtk_runtime.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace corvane::app {
namespace {

TEST(FatalReport, NamesTheThreadAndTheSourceLocationAndExitsWith101)
{
    EXPECT_EXIT(
        {
            name_current_thread("generated context creation");
            fatal("something broke");
        },
        ::testing::ExitedWithCode(101),
        "thread 'generated context creation'.*app/fatal_report_test\\.cpp:[0-9]+:[0-9]+:\nsomething "
        "broke");
}

TEST(FatalReport, TheEventLoopMustBeCreatedOnTheMainThread)
{
    // The exit with 0 is reached only if creating the runtime on the second thread returns, so a
    // missing check shows up as the wrong status.
    EXPECT_EXIT(
        {
            std::thread([] {
                (void)GtkRuntime::create(std::nullopt, Instances::One, "corvane-ecommerce");
            }).join();
            std::exit(0);
        },
        ::testing::ExitedWithCode(101), "the event loop must be created on the main thread");
}

} // namespace
} // namespace corvane::app
