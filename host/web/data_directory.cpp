#include "host/web/data_directory.hpp"

#include <glib.h>

#include <cerrno>
#include <sys/stat.h>

namespace corvane::host {

Result<void> ensure_directory(const std::filesystem::path& directory)
{
    constexpr mode_t k_private = 0700;
    constexpr mode_t k_others = 0077;
    if (g_mkdir_with_parents(directory.c_str(), k_private) != 0)
        return Error(g_strerror(errno));
    // Made before this run, perhaps by an older version that created it 0777 before the umask.
    struct stat info { };
    if (stat(directory.c_str(), &info) == 0 && (info.st_mode & k_others) != 0
        && chmod(directory.c_str(), info.st_mode & 07777 & ~k_others) != 0)
        g_warning(
            "The data directory %s stays open to other users: %s", directory.c_str(), g_strerror(errno));
    return {};
}

} // namespace corvane::host
