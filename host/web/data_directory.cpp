#include "host/web/data_directory.hpp"

#include <glib.h>

#include <cerrno>
#include <cstdlib>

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
    if (g_mkdir_with_parents(directory.c_str(), 0777) != 0)
        return Error(g_strerror(errno));
    return {};
}

} // namespace corvane::host
