#pragma once

#include "context/support/result.hpp"

#include <filesystem>

namespace corvane::host {

// Creates `directory` with its missing parents, each mode 0700: it holds the cookie file with the
// user's session tokens, and the XDG base directories are made private when they are missing too.
// An existing `directory` that other users may enter is tightened to owner-only, as browsers do
// with their profile directory; its parents are left as they are, and a directory whose mode
// cannot be changed (another user's) is used as it is, with a warning. Fails with the operating
// system's error text when the directory cannot be created.
Result<void> ensure_directory(const std::filesystem::path& directory);

} // namespace corvane::host
