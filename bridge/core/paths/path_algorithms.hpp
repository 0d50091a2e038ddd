#pragma once

#include "context/support/result.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// The text operations of the path group. Paths are "/"-separated texts; none of these touches the
// file system.

// Collapses "." and ".." and repeated separators without making the path absolute; a trailing
// separator is kept, so "/" gives "//" (the root, then the kept separator). A ".." stops at the
// root of an absolute path and is kept where a relative path climbs above its start ("../a").
std::string normalize_path(std::string_view path);

// The elements joined with "/" and normalised; "." when nothing is left. An absolute element does
// not replace what comes before it: ["a", "/b"] gives "a/b".
std::string join_paths(const std::vector<std::string>& paths);

// `paths` applied in order onto `current_dir` (an absolute element replaces everything before
// it), with "." and ".." resolved.
std::string resolve_paths(std::string_view current_dir, const std::vector<std::string>& paths);
// The same from the process's current directory; fails when that cannot be read.
Result<std::string> resolve_paths(const std::vector<std::string>& paths);

// The path without its last component; "path does not have a parent" for "" and "/".
Result<std::string> path_dirname(std::string_view path);
// The last component's extension, after its last "." that is not the name's first character.
Result<std::string> path_extname(std::string_view path);
// The last component, without `ext` when it ends with it.
Result<std::string> path_basename(std::string_view path, const std::optional<std::string>& ext);

bool path_is_absolute(std::string_view path);

} // namespace corvane::bridge
