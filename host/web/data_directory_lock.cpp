#include "host/web/data_directory_lock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace corvane::host {

DataDirectoryClaim claim_data_directory(const std::filesystem::path& directory)
{
    static std::mutex mutex;
    // The descriptors stay open, and so locked, until the process ends.
    static auto* held = new std::map<std::filesystem::path, int>;
    std::lock_guard lock(mutex);
    if (held->contains(directory))
        return DataDirectoryClaim::Held;

    // Close-on-exec: a helper process the shell starts must not keep the lock after the shell. A
    // lock file that stays read-only (a read-only disk) still takes a lock.
    const std::filesystem::path lock_file = directory / k_data_directory_lock_file;
    int descriptor = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        descriptor = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return DataDirectoryClaim::Held;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        return error == EWOULDBLOCK ? DataDirectoryClaim::InUse : DataDirectoryClaim::Held;
    }
    held->emplace(directory, descriptor);
    return DataDirectoryClaim::Held;
}

} // namespace corvane::host
