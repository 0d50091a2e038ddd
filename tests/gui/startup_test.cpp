// Start-up of the real binary: without a display it stops with the GTK back-end report; with any
// command-line arguments it starts exactly as without them and shows the store.
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

using ::testing::HasSubstr;

class StartupTest : public ShellTest { };

TEST_F(StartupTest, WithoutADisplayReportsTheGtkBackendAndExits101)
{
    ShellProcess* shell
        = launch({ .environment = { { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::nullopt },
                       { "GDK_BACKEND", std::nullopt } } });
    ASSERT_NE(shell, nullptr);

    auto ended = shell->wait_for_exit(k_wait_bound);
    ASSERT_TRUE(ended.has_value()) << "the shell kept running without a display" << output_of(*shell);
    EXPECT_TRUE(ended->exited_with(101)) << ended->describe() << output_of(*shell);
    EXPECT_THAT(shell->stderr_text(), HasSubstr("Failed to initialize gtk backend!"));
    // It stopped before any window or web view existed.
    EXPECT_EQ(store().request_count("/"), 0U);
}

// Arguments that GTK or GApplication would act on if they ever saw them: a display that does not
// exist, help and version requests, and arbitrary words.
class StartupArgumentsTest : public ShellTest,
                             public ::testing::WithParamInterface<std::vector<std::string>> { };

TEST_P(StartupArgumentsTest, ArgumentsAreNotInterpreted)
{
    auto shell = start_showing_store({ .args = GetParam() });
    ASSERT_TRUE(shell.has_value());

    // "index.html" of the window resolves to the store address itself.
    EXPECT_EQ(report_text(shell->page, "href"), store_url());
    EXPECT_EQ(report_text(shell->page, "title"), "Corvane Test Store");
}

INSTANTIATE_TEST_SUITE_P(Arguments, StartupArgumentsTest,
    ::testing::Values(std::vector<std::string> { "--display=:99" },
        std::vector<std::string> { "--foo", "bar" },
        std::vector<std::string> { "--help", "--version", "--gapplication-service" }));

} // namespace
} // namespace corvane::testing
