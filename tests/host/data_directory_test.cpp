#include "host/web/data_directory.hpp"

#include <glib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace corvane::host {
namespace {

struct ResolutionCase {
    const char* name;
    const char* xdg_data_home;
    const char* home;
    std::optional<std::filesystem::path> expected;
};

class DataDirectoryResolution : public ::testing::TestWithParam<ResolutionCase> { };

TEST_P(DataDirectoryResolution, FollowsTheBaseDirectoryRules)
{
    const ResolutionCase& c = GetParam();
    EXPECT_EQ(per_user_data_directory(c.xdg_data_home, c.home, "com.corvane.ecommerce"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DataDirectoryResolution,
    ::testing::Values(
        ResolutionCase { "AbsoluteXdgWins", "/data/xdg", "/home/ann", "/data/xdg/com.corvane.ecommerce" },
        ResolutionCase {
            "UnsetXdgUsesHome", nullptr, "/home/ann", "/home/ann/.local/share/com.corvane.ecommerce" },
        ResolutionCase {
            "EmptyXdgUsesHome", "", "/home/ann", "/home/ann/.local/share/com.corvane.ecommerce" },
        ResolutionCase {
            "RelativeXdgUsesHome", "data/xdg", "/home/ann", "/home/ann/.local/share/com.corvane.ecommerce" },
        ResolutionCase {
            "DotRelativeXdgUsesHome", "./xdg", "/home/ann", "/home/ann/.local/share/com.corvane.ecommerce" },
        ResolutionCase { "AbsoluteXdgWithoutHome", "/data/xdg", nullptr, "/data/xdg/com.corvane.ecommerce" },
        ResolutionCase { "RelativeXdgAndRelativeHome", "xdg", "home/ann", std::nullopt },
        ResolutionCase { "NothingSet", nullptr, nullptr, std::nullopt }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A scratch directory removed after each test.
class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        char* made = g_dir_make_tmp("corvane-data-dir-XXXXXX", nullptr);
        ASSERT_NE(made, nullptr);
        m_root = made;
        g_free(made);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path m_root;
};

TEST_F(ScratchDirectory, CreatesMissingParentsWithTheUmaskApplied)
{
    const auto target = m_root / ".local" / "share" / "com.corvane.ecommerce";
    const mode_t mask = umask(022);
    auto created = ensure_directory(target);
    umask(mask);
    ASSERT_TRUE(created.has_value()) << created.error().message;

    struct stat info { };
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_TRUE(std::filesystem::is_directory(m_root / ".local"));
}

TEST_F(ScratchDirectory, AnExistingDirectoryIsReusedWithItsContent)
{
    const auto target = m_root / "com.corvane.ecommerce";
    ASSERT_TRUE(ensure_directory(target).has_value());
    std::ofstream(target / "cookies") << "kept";
    ASSERT_TRUE(ensure_directory(target).has_value());
    EXPECT_TRUE(std::filesystem::exists(target / "cookies"));
}

TEST_F(ScratchDirectory, FailsWithTheSystemErrorText)
{
    std::ofstream(m_root / "plain-file") << "not a directory";
    auto created = ensure_directory(m_root / "plain-file" / "com.corvane.ecommerce");
    ASSERT_FALSE(created.has_value());
    EXPECT_EQ(created.error().message, g_strerror(ENOTDIR));
}

} // namespace
} // namespace corvane::host
