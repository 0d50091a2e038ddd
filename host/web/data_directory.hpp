#pragma once

#include "context/support/result.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace corvane::host {

// The per-user local data directory joined with the application identifier: $XDG_DATA_HOME when
// it is an absolute path, else ".local/share" in the home directory. Nothing when neither gives an
// absolute path. Pure: the caller supplies both variables (null when unset).
std::optional<std::filesystem::path> per_user_data_directory(
    const char* xdg_data_home, const char* home, std::string_view identifier);

// The same, from this process's environment (the home directory falls back to the user database).
std::optional<std::filesystem::path> per_user_data_directory(std::string_view identifier);

// Creates `directory` with its missing parents, each mode 0700: it holds the cookie file with the
// user's session tokens, and the XDG base directories are made private when they are missing too.
// An existing `directory` that other users may enter is tightened to owner-only, as browsers do
// with their profile directory; its parents are left as they are, and a directory whose mode
// cannot be changed (another user's) is used as it is, with a warning. Fails with the operating
// system's error text when the directory cannot be created.
Result<void> ensure_directory(const std::filesystem::path& directory);

} // namespace corvane::host
