/*
 * Runs the failing menu factory case as a plain test with no fixture: it first requires a display
 * in the environment, then builds and checks the wrapped error message.
 */
#include "app/shell_builder.hpp"
#include "context/config/build_context.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

bool has_display()
{
    // One of the two variables is enough, and a variable set to an empty text still counts, since
    // getenv returns null just for an unset name.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

TEST(ShellBuilder, AFailingMenuFactoryFailsTheBuildWithTheRunningError)
{
    ASSERT_TRUE(has_display()) << "needs a display (the test command runs under Xvfb)";
    auto builder = ShellBuilder::create();
    ASSERT_TRUE(builder);
    builder->set_menu_factory([](const host::ShellHandle&) -> Result<std::shared_ptr<host::ShellMenu>> {
        return Error("no menu today");
    });
    auto shell_context = context::build_context();
    ASSERT_TRUE(shell_context);

    auto app = std::move(*builder).build(std::move(*shell_context), context::ShellEnv {});
    ASSERT_FALSE(app);
    EXPECT_EQ(app.error().message, "error while running Corvane E-Commerce: no menu today");
}

} // namespace
} // namespace corvane::app
