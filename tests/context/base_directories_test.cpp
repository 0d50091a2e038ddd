/*
 * Checks how per-user directories are found from environment values, with the home directory as
 * fallback. The table-driven tests pass the values in as arguments, so they cover unset, empty and
 * relative input without touching the environment. The last test sets real variables through
 * ScopedVariable and checks that the user_ functions read them and apply the same rules, using the
 * password database as the second source for the home directory.
 */
#include "context/support/base_directories.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace corvane::context {
namespace {

using Text = std::optional<std::string_view>;

// Nothing in xdg_data_home or home stands for an unset variable, which is distinct from an empty
// one. Nothing in expected means that no directory can be named.
struct DataDirectoryCase {
    const char* name;
    Text xdg_data_home;
    Text home;
    std::optional<std::string> expected;
};

class AppDataDirectory : public ::testing::TestWithParam<DataDirectoryCase> { };

TEST_P(AppDataDirectory, FollowsTheBaseDirectoryRules)
{
    const DataDirectoryCase& c = GetParam();
    EXPECT_EQ(app_data_directory(c.xdg_data_home, c.home, "com.corvane.ecommerce"), c.expected);
}

// An XDG value counts only when it starts with "/"; unset, empty and relative values all fall
// through to HOME plus ".local/share". HOME must be absolute as well, otherwise there is no
// result. A trailing slash must not lead to a double one: "/data/xdg/" gives
// "/data/xdg/com.corvane.ecommerce".
INSTANTIATE_TEST_SUITE_P(Table, AppDataDirectory,
    ::testing::Values(
        DataDirectoryCase { "AbsoluteXdgWins", "/data/xdg", "/home/ann", "/data/xdg/com.corvane.ecommerce" },
        DataDirectoryCase {
            "AbsoluteXdgWithTrailingSlash", "/data/xdg/", "/home/ann", "/data/xdg/com.corvane.ecommerce" },
        DataDirectoryCase {
            "UnsetXdgUsesHome", std::nullopt, "/home/ann", "/home/ann/.local/share/com.corvane.ecommerce" },
        DataDirectoryCase {
            "EmptyXdgUsesHome", "", "/home/ann", "/home/ann/.local/share/com.corvane.ecommerce" },
        DataDirectoryCase {
            "RelativeXdgUsesHome", "data/xdg", "/home/ann", "/home/ann/.local/share/com.corvane.ecommerce" },
        DataDirectoryCase {
            "DotRelativeXdgUsesHome", "./xdg", "/home/ann", "/home/ann/.local/share/com.corvane.ecommerce" },
        DataDirectoryCase {
            "AbsoluteXdgWithoutHome", "/data/xdg", std::nullopt, "/data/xdg/com.corvane.ecommerce" },
        DataDirectoryCase { "RelativeXdgAndRelativeHome", "xdg", "home/ann", std::nullopt },
        DataDirectoryCase { "UnsetXdgAndEmptyHome", std::nullopt, "", std::nullopt },
        DataDirectoryCase { "NothingSet", std::nullopt, std::nullopt, std::nullopt }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Like DataDirectoryCase, but the fallback inside the home directory is an input and no
// application name is appended.
struct BaseDirectoryCase {
    const char* name;
    Text value;
    Text home;
    std::string_view fallback;
    std::optional<std::string> expected;
};

class BaseDirectory : public ::testing::TestWithParam<BaseDirectoryCase> { };

TEST_P(BaseDirectory, TakesAnAbsoluteValueElseTheFallbackInHome)
{
    const BaseDirectoryCase& c = GetParam();
    EXPECT_EQ(base_directory(c.value, c.home, c.fallback), c.expected);
}

// The root directory as home is the edge case for joining: "/" and ".cache" must give "/.cache",
// not "//.cache".
INSTANTIATE_TEST_SUITE_P(Table, BaseDirectory,
    ::testing::Values(BaseDirectoryCase { "AbsoluteValue", "/c", "/home/ann", ".cache", "/c" },
        BaseDirectoryCase { "UnsetValue", std::nullopt, "/home/ann", ".config", "/home/ann/.config" },
        BaseDirectoryCase { "RelativeValue", "cache", "/home/ann", ".cache", "/home/ann/.cache" },
        BaseDirectoryCase {
            "HomeWithTrailingSlash", std::nullopt, "/home/ann/", ".local/bin", "/home/ann/.local/bin" },
        BaseDirectoryCase { "RootHome", std::nullopt, "/", ".cache", "/.cache" },
        BaseDirectoryCase { "RelativeHome", std::nullopt, "ann", ".cache", std::nullopt }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The variable and the password database entry are separate inputs, so the order of preference can
// be tested without a real account.
struct HomeCase {
    const char* name;
    Text home_variable;
    Text database_home;
    std::optional<std::string> expected;
};

class HomeDirectory : public ::testing::TestWithParam<HomeCase> { };

TEST_P(HomeDirectory, IsHomeWhenAbsoluteElseThePasswordDatabase)
{
    const HomeCase& c = GetParam();
    EXPECT_EQ(home_directory(c.home_variable, c.database_home), c.expected);
}

// The database entry must meet the same rule as the variable: when "ann" is passed over and the
// database holds "db", the result is nothing, not a relative path.
INSTANTIATE_TEST_SUITE_P(Table, HomeDirectory,
    ::testing::Values(HomeCase { "AbsoluteHomeWins", "/home/ann", "/home/db", "/home/ann" },
        HomeCase { "UnsetHomeUsesTheDatabase", std::nullopt, "/home/db", "/home/db" },
        HomeCase { "EmptyHomeUsesTheDatabase", "", "/home/db", "/home/db" },
        HomeCase { "RelativeHomeUsesTheDatabase", "ann", "/home/db", "/home/db" },
        HomeCase { "NoDatabaseEntry", std::nullopt, std::nullopt, std::nullopt },
        HomeCase { "EmptyDatabaseEntry", "", "", std::nullopt },
        HomeCase { "RelativeDatabaseEntry", "ann", "db", std::nullopt }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(AbsoluteBaseValue, KeepsOnlyAnAbsolutePath)
{
    EXPECT_EQ(absolute_base_value("/run/user/1000"), "/run/user/1000");
    EXPECT_EQ(absolute_base_value("run/user/1000"), std::nullopt);
    EXPECT_EQ(absolute_base_value(""), std::nullopt);
    EXPECT_EQ(absolute_base_value(std::nullopt), std::nullopt);
}

// Sets (or, with nothing, unsets) a variable of this process for one test and restores it after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_name(name)
    {
        // The old value has to be copied before setenv, because the text getenv points to may
        // change or vanish once the variable is replaced.
        if (const char* before = std::getenv(name))
            m_before = before;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty m_before means the variable did not exist, so it is removed again. A variable that
    // was set to empty text is restored as empty, not unset.
    ~ScopedVariable() { m_before ? setenv(m_name, m_before->c_str(), 1) : unsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_before;
};

// The expected home directory when HOME is unusable, read from the system so that the test holds
// for whichever user runs it.
std::optional<std::string> database_home()
{
    const passwd* entry = getpwuid(getuid());
    // Copied into a string because getpwuid returns storage that a later call may overwrite. An
    // empty directory fails the "/" test on its terminator.
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? std::optional<std::string>(entry->pw_dir)
                                                             : std::nullopt;
}

// This process's own variables reach the rules: an absolute HOME and XDG_DATA_HOME are used, a
// relative HOME gives way to the password database.
TEST(UserDirectories, ReadTheProcessVariables)
{
    ScopedVariable xdg("XDG_DATA_HOME", "/srv/data");
    {
        ScopedVariable home("HOME", "/home/ann");
        EXPECT_EQ(user_home_directory(), "/home/ann");
        EXPECT_EQ(user_app_data_directory("com.corvane.ecommerce"), "/srv/data/com.corvane.ecommerce");
    }
    // This saves "/srv/data" from the outer object. Destruction runs in reverse order, so
    // "/srv/data" comes back first and then xdg restores the value from before the test.
    ScopedVariable relative_data("XDG_DATA_HOME", "data");
    ScopedVariable home("HOME", "relative/home");
    EXPECT_EQ(user_home_directory(), database_home());
    // With both variables relative, the path is built from the password database; if that has no
    // usable entry either, nothing is expected.
    const std::optional<std::string> expected = database_home()
        ? std::optional(*database_home() + "/.local/share/com.corvane.ecommerce")
        : std::nullopt;
    EXPECT_EQ(user_app_data_directory("com.corvane.ecommerce"), expected);
}

} // namespace
} // namespace corvane::context
