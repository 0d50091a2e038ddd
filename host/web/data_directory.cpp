#include "host/web/data_directory.hpp"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace corvane::host {

namespace {
bool is_absolute(const char* path)
{
    return path && g_path_is_absolute(path);
}
} // namespace

std::optional<std::filesystem::path> per_user_data_directory(
    const char* xdg_data_home, const char* home, std::string_view identifier)
{
    std::filesystem::path base;
    if (is_absolute(xdg_data_home))
        base = xdg_data_home;
    else if (is_absolute(home))
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return std::nullopt;
    return base / identifier;
}

std::optional<std::filesystem::path> per_user_data_directory(std::string_view identifier)
{
    const char* home = std::getenv("HOME");
    if (!is_absolute(home))
        home = g_get_home_dir(); // HOME unset or unusable: the user database's entry
    return per_user_data_directory(std::getenv("XDG_DATA_HOME"), home, identifier);
}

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
