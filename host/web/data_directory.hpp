#pragma once

#include "context/support/result.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace corvane::host {

// Creates `directory` with its missing parents, each mode 0700: it holds the cookie file with the
// user's session tokens, and the XDG base directories are made private when they are missing too.
// An existing `directory` that other users may enter is tightened to owner-only, as browsers do
// with their profile directory; its parents are left as they are, and a directory whose mode
// cannot be changed (another user's) is used as it is, with a warning. Fails naming the directory
// and giving the operating system's error text when it cannot be created.
Result<void> ensure_directory(const std::filesystem::path& directory);

// What of the website data kept in `directory` would be lost, and why, naming the path that cannot
// be written: the directory itself (read-only, full, not the user's), or else its cookie file
// "cookies", which WebKit rewrites and appends to in place. Nothing when both can be written.
// Leaves no trace in the directory.
std::optional<std::string> website_data_loss(const std::filesystem::path& directory);

} // namespace corvane::host
