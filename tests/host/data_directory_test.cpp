/*
 * Checks two functions against the real file system. ensure_directory() makes the data directory
 * or closes an existing one to other users; website_data_loss() says in a sentence why data would
 * not be kept, or returns nothing. Each test works beneath its own m_root, and modes are read back
 * with stat(). The umask and standard input belong to the whole process, so a test that changes
 * one restores it before checking the outcome.
 */
#include "host/web/data_directory.hpp"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace corvane::host {
namespace {

// A scratch directory removed after each test.
class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GLib replaces the X's, creates the directory and returns a string the caller must free,
        // hence the copy into m_root before g_free().
        char* made = g_dir_make_tmp("corvane-data-dir-XXXXXX", nullptr);
        ASSERT_NE(made, nullptr);
        m_root = made;
        g_free(made);
    }
    // GoogleTest calls this even when SetUp() failed. m_root is then empty, and remove_all() of an
    // empty path removes nothing.
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path m_root;
};

mode_t mode_of(const std::filesystem::path& path)
{
    // Zeroed, so a failed stat() yields mode 0 and not a random one.
    struct stat info { };
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // Drops the file type but keeps the setuid, setgid and sticky bits; the "SetgidKept" row needs
    // them.
    return info.st_mode & 07777;
}

// Whatever the umask, the directory and the parents made for it are private to the user.
class PrivateCreation : public ScratchDirectory, public ::testing::WithParamInterface<mode_t> { };

TEST_P(PrivateCreation, MakesTheDirectoryAndItsMissingParentsOwnerOnly)
{
    ASSERT_EQ(mkdir((m_root / "home").c_str(), 0755), 0);
    const auto target = m_root / "home" / ".local" / "share" / "com.corvane.ecommerce";
    // Changed for the one call only. Mask 0000 is the strictest row: it takes no bits away, so
    // 0700 can only come from ensure_directory() itself. Under 0077 even a mode of 0777 would end
    // as 0700.
    const mode_t mask = umask(GetParam());
    auto created = ensure_directory(target);
    umask(mask);
    ASSERT_TRUE(created.has_value()) << created.error().message;

    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(mode_of(target), 0700u);
    EXPECT_EQ(mode_of(m_root / "home" / ".local" / "share"), 0700u);
    EXPECT_EQ(mode_of(m_root / "home" / ".local"), 0700u);
    EXPECT_EQ(mode_of(m_root / "home"), 0755u); // it existed: not ours to change
}

INSTANTIATE_TEST_SUITE_P(
    Umasks, PrivateCreation, ::testing::Values(0000, 0022, 0077), [](const auto& test_case) {
        // Gives names such as "Umask0022". GoogleTest accepts only letters, digits and underscores
        // here.
        char name[16];
        std::snprintf(name, sizeof name, "Umask%04o", static_cast<unsigned>(test_case.param));
        return std::string(name);
    });

struct TighteningCase {
    const char* name;
    mode_t before;
    mode_t after;
};

class ExistingDirectory : public ScratchDirectory, public ::testing::WithParamInterface<TighteningCase> { };

// A directory left open by an earlier run is closed to other users; its content and the owner's
// own permissions stay.
TEST_P(ExistingDirectory, IsClosedToOtherUsers)
{
    const TighteningCase& c = GetParam();
    const auto target = m_root / "com.corvane.ecommerce";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    std::ofstream(target / "cookies") << "kept";
    // chmod() ignores the umask, so the directory gets exactly the mode of the row. Passing 0777
    // to mkdir() under umask 022 would give 0755.
    ASSERT_EQ(chmod(target.c_str(), c.before), 0);
    // The temporary root starts as 0700, where a wrongly tightened parent would go unnoticed; at
    // 0755 the check below can see it.
    ASSERT_EQ(chmod(m_root.c_str(), 0755), 0);

    auto ensured = ensure_directory(target);
    ASSERT_TRUE(ensured.has_value()) << ensured.error().message;
    EXPECT_EQ(mode_of(target), c.after);
    EXPECT_EQ(mode_of(m_root), 0755u);
    std::ifstream cookies(target / "cookies");
    std::string content;
    cookies >> content;
    EXPECT_EQ(content, "kept");
}

// The expected mode is the old one without the group and other bits: 0750 becomes 0700, and 02770
// becomes 02700 with setgid kept.
INSTANTIATE_TEST_SUITE_P(Table, ExistingDirectory,
    ::testing::Values(TighteningCase { "WorldOpen", 0777, 0700 }, TighteningCase { "Default", 0755, 0700 },
        TighteningCase { "GroupOnly", 0750, 0700 }, TighteningCase { "AlreadyPrivate", 0700, 0700 },
        TighteningCase { "SetgidKept", 02770, 02700 }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(ScratchDirectory, AnExistingDirectoryIsReusedWithItsContent)
{
    const auto target = m_root / "com.corvane.ecommerce";
    ASSERT_TRUE(ensure_directory(target).has_value());
    std::ofstream(target / "cookies") << "kept";
    ASSERT_TRUE(ensure_directory(target).has_value());
    EXPECT_TRUE(std::filesystem::exists(target / "cookies"));
}

TEST_F(ScratchDirectory, FailsNamingTheDirectoryWithTheSystemErrorText)
{
    // A plain file in the place of a parent makes the system answer ENOTDIR, for root as well.
    std::ofstream(m_root / "plain-file") << "not a directory";
    const auto target = m_root / "plain-file" / "com.corvane.ecommerce";
    auto created = ensure_directory(target);
    ASSERT_FALSE(created.has_value());
    EXPECT_EQ(created.error().message,
        "cannot create the data directory " + target.string() + ": " + g_strerror(ENOTDIR));
}

// Permission bits do not stop root; the whole-program tests show a read-only and a full directory.
TEST_F(ScratchDirectory, AWritableDirectoryLosesNothingAndKeepsNoTraceOfTheCheck)
{
    std::ofstream(m_root / "cookies") << "kept\n";
    EXPECT_EQ(website_data_loss(m_root), std::nullopt);
    // Lists the directory after the check: a probe file left behind would be a second entry.
    std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(m_root), {});
    EXPECT_EQ(entries, std::vector { m_root / "cookies" });
}

// Started without standard input, the shell's first files get descriptor 0, a valid one.
TEST_F(ScratchDirectory, AWritableDirectoryLosesNothingWhenStandardInputIsClosed)
{
    std::ofstream(m_root / "cookies") << "kept\n";
    // Keeps standard input open under another number. After the close, 0 is the lowest free
    // descriptor and goes to the next file opened, so code that takes 0 for a failure would report
    // a loss here.
    const int standard_input = dup(STDIN_FILENO);
    ASSERT_GE(standard_input, 0);
    close(STDIN_FILENO);
    // Clears any older error, so that it cannot find its way into the answer.
    errno = 0;
    const std::optional<std::string> loss = website_data_loss(m_root);
    // Puts standard input back on 0, closing whatever is open there, before an expectation can
    // fail.
    dup2(standard_input, STDIN_FILENO);
    close(standard_input);
    EXPECT_EQ(loss, std::nullopt);
}

TEST_F(ScratchDirectory, AMissingDirectoryIsNamed)
{
    const auto missing = m_root / "gone";
    EXPECT_EQ(website_data_loss(missing),
        "website data is not kept: " + missing.string() + " cannot be written: " + g_strerror(ENOENT));
}

// The directory itself can be written, so the sentence speaks of the cookies alone and names their
// path.
TEST_F(ScratchDirectory, ACookieFileThatIsADirectoryIsNamed)
{
    std::filesystem::create_directory(m_root / "cookies");
    EXPECT_EQ(website_data_loss(m_root),
        "cookies are not kept: " + (m_root / "cookies").string()
            + " cannot be written: " + g_strerror(EISDIR));
}

} // namespace
} // namespace corvane::host
