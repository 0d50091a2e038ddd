#include "app/context_thread.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace corvane::app {
namespace {

// An exception escaping the context builder ends the process like any start-up failure: the fatal
// report from the context thread, then status 101 (never std::terminate's abort).
TEST(ContextThreadDeathTest, AnExceptionFromTheBuilderIsAFatalReport)
{
    EXPECT_EXIT(build_context_on_context_thread([]() -> Result<context::ShellContext> {
        throw std::runtime_error("the table is broken");
    }),
        ::testing::ExitedWithCode(101), "thread 'generated context creation'.*\nthe table is broken");
}

TEST(ContextThreadDeathTest, AFailedBuildIsAFatalReport)
{
    EXPECT_EXIT(
        build_context_on_context_thread([]() -> Result<context::ShellContext> { return Error("no icon"); }),
        ::testing::ExitedWithCode(101), "thread 'generated context creation'.*\nno icon");
}

} // namespace
} // namespace corvane::app
