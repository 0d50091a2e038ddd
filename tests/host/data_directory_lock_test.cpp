/*
 * Checks how claim_data_directory() locks a data directory for the whole process. HeldFileLock
 * plays the other process: it takes the lock file itself, or probes whether the file is free. No
 * test gives a claim back, so each works in a fresh directory and cannot meet a lock taken by
 * another.
 */
#include "host/web/data_directory_lock.hpp"
#include "tests/support/file_lock.hpp"
#include "tests/support/temporary_directory.hpp"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace corvane::host {
namespace {

using testing::HeldFileLock;

// flock() locks belong to an open file, so a second opening of the lock file in this process
// stands for another process.
class DataDirectoryLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto made = testing::TemporaryDirectory::create("corvane-data-lock");
        ASSERT_TRUE(made.has_value()) << made.error().message;
        m_scratch.emplace(std::move(made).value());
        m_directory = m_scratch->path();
    }

    std::filesystem::path lock_file() const { return m_directory / k_data_directory_lock_file; }

    std::optional<testing::TemporaryDirectory> m_scratch;
    std::filesystem::path m_directory;
};

TEST_F(DataDirectoryLock, TheFirstClaimHoldsTheDirectoryForTheProcess)
{
    ASSERT_TRUE(HeldFileLock::is_free(lock_file()));
    EXPECT_EQ(claim_data_directory(m_directory), DataDirectoryClaim::Held);
    EXPECT_FALSE(HeldFileLock::is_free(lock_file()));
    // Claimed again by the process that holds it (another window of it).
    EXPECT_EQ(claim_data_directory(m_directory), DataDirectoryClaim::Held);
    // A second flock() through a new opening would clash with the process's own lock, so a
    // repeated claim has to know that the directory is already held.
    EXPECT_FALSE(HeldFileLock::is_free(lock_file()));
}

TEST_F(DataDirectoryLock, ADirectoryAnotherHoldsIsInUseUntilItLetsGo)
{
    {
        // Holds the lock only up to the closing brace; the claim after the block depends on that
        // release.
        auto other = HeldFileLock::take(lock_file());
        ASSERT_TRUE(other.has_value()) << other.error().message;
        EXPECT_EQ(claim_data_directory(m_directory), DataDirectoryClaim::InUse);
        EXPECT_EQ(claim_data_directory(m_directory), DataDirectoryClaim::InUse);
    }
    // The earlier refusals are not remembered: the same call succeeds once the lock is free.
    EXPECT_EQ(claim_data_directory(m_directory), DataDirectoryClaim::Held);
    EXPECT_FALSE(HeldFileLock::is_free(lock_file()));
}

TEST_F(DataDirectoryLock, ADirectoryNotMadeYetIsClaimedOnceItExists)
{
    const std::filesystem::path later = m_directory / "later";
    // With no directory there is nothing to lock, yet the answer is Held, and the claim does not
    // create the directory.
    EXPECT_EQ(claim_data_directory(later), DataDirectoryClaim::Held);
    EXPECT_FALSE(std::filesystem::exists(later));

    std::filesystem::create_directory(later);
    EXPECT_EQ(claim_data_directory(later), DataDirectoryClaim::Held);
    // Both claims answer Held, so only this probe shows that the second one really took the lock.
    EXPECT_FALSE(HeldFileLock::is_free(later / k_data_directory_lock_file))
        << "the directory was not locked once it existed";
}

TEST_F(DataDirectoryLock, TheLockDoesNotPassToProgramsTheProcessStarts)
{
    ASSERT_EQ(claim_data_directory(m_directory), DataDirectoryClaim::Held);
    // A started program that outlived the shell would otherwise keep the customer's data locked.
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        // An entry that cannot be read gives an empty path and is skipped. The whole path is
        // compared, so locks on other tests' directories do not count.
        if (std::filesystem::read_symlink(entry.path(), ignored) != lock_file())
            continue;
        ++found;
        const int descriptor = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC);
    }
    // With no match the loop would have checked nothing and still passed.
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace corvane::host
