/*
 * Holds an exclusive flock() through an open descriptor: take() opens and locks, a move hands the
 * descriptor on, and the destructor closes it, which drops the lock.
 */
#include "tests/support/file_lock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace corvane::testing {

Result<HeldFileLock> HeldFileLock::take(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Error("cannot open " + file.string() + ": " + std::strerror(errno));
    // LOCK_NB makes a held lock an immediate failure instead of a wait.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // close() may overwrite errno, so it is saved first.
        const int lock_error = errno;
        ::close(descriptor);
        return Error("cannot lock " + file.string() + ": " + std::strerror(lock_error));
    }
    return HeldFileLock(descriptor);
}

HeldFileLock::HeldFileLock(HeldFileLock&& other) noexcept
    : m_descriptor(other.m_descriptor)
{
    // The moved-from holder must not close the descriptor, or the lock would go early.
    other.m_descriptor = -1;
}

HeldFileLock::~HeldFileLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool HeldFileLock::is_free(const std::filesystem::path& file)
{
    auto lock = take(file);
    return lock.has_value();
}

} // namespace corvane::testing
