// Website data lives in the per-user data directory named after the application identifier and
// survives a restart, whether the shell was closed or killed: a cookie the store sets in one run is
// sent and seen in the next.
#include "context/config/product.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace corvane::testing {
namespace {

using ::testing::HasSubstr;

constexpr std::string_view k_cookie = "corvane_session=signed-in-42";

std::string read_text(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class PersistenceTest : public ShellTest {
protected:
    // The first request for the store root goes on to /set-cookie; later ones get the page itself.
    void send_the_first_visit_to_set_cookie()
    {
        store().add_handler("/", [this](const StoreRequest&) {
            if (store().request_count("/") == 1)
                return StoreResponse::redirect("/set-cookie?name=corvane_session&value=signed-in-42");
            return store().file_response("/index.html").value();
        });
    }

    // Starts the shell and waits until the cookie page reported.
    ShellProcess* run_until_the_cookie_is_set(const ShellLaunch& launch_options)
    {
        send_the_first_visit_to_set_cookie();
        ShellProcess* shell = launch(launch_options);
        if (!shell)
            return nullptr;
        auto page = wait_for_page("/set-cookie");
        if (!page) {
            ADD_FAILURE() << output_of(*shell);
            return nullptr;
        }
        EXPECT_THAT(report_text(*page, "cookie"), HasSubstr(k_cookie));
        return shell;
    }

    // Starts the shell again in the same HOME: the store root is served as is and must receive the
    // cookie.
    void expect_the_next_run_to_send_the_cookie()
    {
        ShellProcess* next = launch();
        ASSERT_NE(next, nullptr);
        auto page = wait_for_page("/");
        ASSERT_TRUE(page.has_value()) << output_of(*next);
        EXPECT_THAT(report_text(*page, "cookie"), HasSubstr(k_cookie));
        auto requests = store().requests("/");
        ASSERT_FALSE(requests.empty());
        EXPECT_THAT(requests.back().header("cookie"), HasSubstr(k_cookie));
    }

    // Runs the shell until the cookie page reported, then closes it.
    void run_once_setting_the_cookie(const ShellLaunch& launch_options)
    {
        ShellProcess* shell = run_until_the_cookie_is_set(launch_options);
        ASSERT_NE(shell, nullptr);
        auto ended = close_and_wait(*shell);
        ASSERT_TRUE(ended.has_value());
        EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell);
    }
};

TEST_F(PersistenceTest, CookieSurvivesARestart)
{
    const std::filesystem::path data_directory = home() / ".local" / "share" / context::product::identifier;
    ASSERT_FALSE(std::filesystem::exists(home() / ".local"));

    ASSERT_NO_FATAL_FAILURE(run_once_setting_the_cookie({}));
    ASSERT_TRUE(std::filesystem::is_directory(data_directory));
    // It holds the session cookie: private to the user, like the base directories made for it.
    for (const auto& directory : { data_directory, data_directory.parent_path(), home() / ".local" })
        EXPECT_EQ(std::filesystem::status(directory).permissions(), std::filesystem::perms::owner_all)
            << directory;
    const std::filesystem::path cookie_file = data_directory / "cookies";
    ASSERT_TRUE(std::filesystem::is_regular_file(cookie_file));
    EXPECT_THAT(read_text(cookie_file), HasSubstr("corvane_session"));

    expect_the_next_run_to_send_the_cookie();
}

// The shell ended by a signal right after the store set the cookie, not by closing its window:
// the cookie is on disk all the same, and the WebKit processes it started end with it.
class KilledShellTest : public PersistenceTest, public ::testing::WithParamInterface<int> { };

TEST_P(KilledShellTest, TheCookieSurvivesAndTheNextRunSendsIt)
{
    ShellProcess* shell = run_until_the_cookie_is_set({});
    ASSERT_NE(shell, nullptr);
    // Only the shell itself, as a user's kill or a session's end would: its helpers must notice.
    ASSERT_EQ(::kill(shell->pid(), GetParam()), 0);
    auto ended = shell->wait_for_exit(k_wait_bound);
    ASSERT_TRUE(ended.has_value()) << "the shell outlived signal " << GetParam() << output_of(*shell);
    EXPECT_TRUE(ended->kind == ProcessExit::Kind::Signalled && ended->value == GetParam())
        << ended->describe() << output_of(*shell);
    const pid_t group = shell->pid();
    EXPECT_TRUE(wait_until([group] { return ::kill(-group, 0) != 0 && errno == ESRCH; }, k_wait_bound))
        << "processes of the killed shell are still running";

    expect_the_next_run_to_send_the_cookie();
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledShellTest, ::testing::Values(SIGTERM, SIGKILL),
    [](const ::testing::TestParamInfo<int>& param_info) {
        return std::string(param_info.param == SIGTERM ? "Sigterm" : "Sigkill");
    });

// Where the data directory goes, by XDG_DATA_HOME: an absolute value is used, anything else falls
// back to ~/.local/share.
struct DataHomeCase {
    const char* name;
    std::optional<std::string> xdg_data_home; // "@HOME@" stands for the test's HOME
    std::string expected_base; // relative to HOME
};

void PrintTo(const DataHomeCase& data_case, std::ostream* out)
{
    *out << data_case.name;
}

class DataDirectoryTest : public PersistenceTest, public ::testing::WithParamInterface<DataHomeCase> { };

TEST_P(DataDirectoryTest, WebsiteDataGoesToTheIdentifierDirectory)
{
    const DataHomeCase& data_case = GetParam();
    std::optional<std::string> xdg = data_case.xdg_data_home;
    if (xdg && xdg->starts_with("@HOME@"))
        xdg = home().string() + xdg->substr(6);

    ASSERT_NO_FATAL_FAILURE(run_once_setting_the_cookie({ .environment = { { "XDG_DATA_HOME", xdg } } }));
    const std::filesystem::path data_directory
        = home() / data_case.expected_base / context::product::identifier;
    EXPECT_TRUE(std::filesystem::is_directory(data_directory)) << data_directory;
    EXPECT_EQ(std::filesystem::status(data_directory).permissions(), std::filesystem::perms::owner_all)
        << data_directory;
    EXPECT_TRUE(std::filesystem::is_regular_file(data_directory / "cookies")) << data_directory;
}

INSTANTIATE_TEST_SUITE_P(XdgDataHome, DataDirectoryTest,
    ::testing::Values(DataHomeCase { "Unset", std::nullopt, ".local/share" },
        DataHomeCase { "AbsoluteAndMissing", "@HOME@/custom/data", "custom/data" },
        DataHomeCase { "Relative", "relative/data", ".local/share" },
        DataHomeCase { "Empty", "", ".local/share" }),
    [](const ::testing::TestParamInfo<DataHomeCase>& param_info) {
        return std::string(param_info.param.name);
    });

} // namespace
} // namespace corvane::testing
