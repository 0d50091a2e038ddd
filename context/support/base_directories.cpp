/*
 * Works out per-user directories from environment values and the password database. The rules take
 * optional views and return owned strings, while user_home_directory and user_app_data_directory
 * feed them this process's values. Each candidate directory must start with a slash, so an unset,
 * empty or relative one falls through to the next choice, and nullopt comes back when none is
 * left.
 */
#include "context/support/base_directories.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace corvane::context {

namespace {

bool is_absolute_path(std::optional<std::string_view> path)
{
    return path && path->starts_with('/');
}

std::string inside_directory(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    // "/home/u" gains a slash before the name, while "/" does not, which avoids a double one.
    if (!path.ends_with('/'))
        path += '/';
    path += name;
    return path;
}

std::optional<std::string_view> process_variable(const char* name)
{
    // A variable set to nothing gives an empty view, not nullopt; is_absolute_path turns both
    // away.
    if (const char* value = std::getenv(name))
        return value;
    return std::nullopt;
}

std::optional<std::string> password_database_home()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to report, and the fixed size is used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // A user without an entry gives a zero return with `found` null, so both are tested. The
    // entry's strings lie in `buffer`, hence the copy on return.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return std::nullopt;
    return std::string(found->pw_dir);
}

} // namespace

std::optional<std::string> absolute_base_value(std::optional<std::string_view> value)
{
    if (!is_absolute_path(value))
        return std::nullopt;
    return std::string(*value);
}

std::optional<std::string> home_directory(
    std::optional<std::string_view> home_variable, std::optional<std::string_view> database_home)
{
    if (is_absolute_path(home_variable))
        return std::string(*home_variable);
    return absolute_base_value(database_home);
}

std::optional<std::string> user_home_directory()
{
    std::optional<std::string_view> variable = process_variable("HOME");
    if (is_absolute_path(variable))
        return std::string(*variable);
    // HOME unset or unusable: the password database, read only then.
    return home_directory(std::nullopt, password_database_home());
}

std::optional<std::string> base_directory(
    std::optional<std::string_view> value, std::optional<std::string_view> home, std::string_view fallback)
{
    if (is_absolute_path(value))
        return std::string(*value);
    if (is_absolute_path(home))
        return inside_directory(*home, fallback);
    return std::nullopt;
}

std::optional<std::string> data_home(
    std::optional<std::string_view> xdg_data_home, std::optional<std::string_view> home)
{
    return base_directory(xdg_data_home, home, ".local/share");
}

std::optional<std::string> app_data_directory(std::optional<std::string_view> xdg_data_home,
    std::optional<std::string_view> home, std::string_view identifier)
{
    std::optional<std::string> data = data_home(xdg_data_home, home);
    if (!data)
        return std::nullopt;
    return inside_directory(*data, identifier);
}

std::optional<std::string> user_app_data_directory(std::string_view identifier)
{
    // The home string is a temporary that lives until the call returns, long enough for the view
    // passed in.
    return app_data_directory(process_variable("XDG_DATA_HOME"), user_home_directory(), identifier);
}

} // namespace corvane::context
