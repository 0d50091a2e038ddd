/*
 * Registers a menu factory that returns an error, builds the shell from a real context inside the
 * display fixture, and checks that the build fails with the factory's text behind a prefix.
 */
#include "app/shell_builder.hpp"
#include "context/config/build_context.hpp"
#include "tests/support/display/display_test.hpp"

#include <gtest/gtest.h>

namespace corvane::app {
namespace {

class ShellBuilderTest : public corvane::testing::DisplayTest { };

TEST_F(ShellBuilderTest, AFailingMenuFactoryFailsTheBuildWithTheRunningError)
{
    auto builder = ShellBuilder::create();
    ASSERT_TRUE(builder);
    builder->set_menu_factory([](const host::ShellHandle&) -> Result<std::shared_ptr<host::ShellMenu>> {
        return Error("no menu today");
    });
    auto shell_context = context::build_context();
    ASSERT_TRUE(shell_context);

    // The builder and the context are given up to the build as rvalues, so neither is used after
    // this line.
    auto app = std::move(*builder).build(std::move(*shell_context), context::ShellEnv {});
    ASSERT_FALSE(app);
    EXPECT_EQ(app.error().message, "error while running Corvane E-Commerce: no menu today");
}

} // namespace
} // namespace corvane::app
