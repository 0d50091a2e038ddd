#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::context {

// The XDG base-directory rules, the one place the per-user directories are worked out: the web
// views' data directory (host/window/window_factory.cpp) and the path group's well-known
// directories (bridge/core/paths/directory_resolver.cpp) both use them. The pure forms take the
// variables' values (nothing when unset), so the rules are tested without the process's own.

// `value` when it is an absolute path: the base-directory rules ignore a relative or empty value.
std::optional<std::string> absolute_base_value(std::optional<std::string_view> value);

// The user's home directory: $HOME when it is an absolute path, else `database_home` (the user's
// entry in the password database) when that is one; nothing otherwise.
std::optional<std::string> home_directory(
    std::optional<std::string_view> home_variable, std::optional<std::string_view> database_home);
// The same for this process: its HOME and its user's entry in the password database.
std::optional<std::string> user_home_directory();

// A base directory: `value` (of XDG_DATA_HOME, XDG_CONFIG_HOME, ...) when it is an absolute path,
// else `fallback` inside `home` when that is one; nothing otherwise.
std::optional<std::string> base_directory(
    std::optional<std::string_view> value, std::optional<std::string_view> home, std::string_view fallback);

// The per-user data directory: $XDG_DATA_HOME, else ".local/share" in the home directory.
std::optional<std::string> data_home(
    std::optional<std::string_view> xdg_data_home, std::optional<std::string_view> home);

// The application's own per-user data directory: the data directory joined with `identifier`.
std::optional<std::string> app_data_directory(std::optional<std::string_view> xdg_data_home,
    std::optional<std::string_view> home, std::string_view identifier);
// The same from this process's XDG_DATA_HOME and home directory.
std::optional<std::string> user_app_data_directory(std::string_view identifier);

} // namespace corvane::context
