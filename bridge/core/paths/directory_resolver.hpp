#pragma once

#include "bridge/core/paths/directory_kind.hpp"
#include "bridge/core/paths/path_environment.hpp"
#include "context/support/result.hpp"

#include <string>
#include <string_view>

namespace corvane::bridge {

// Where a well-known directory is in `environment`; "unknown path" when the environment does not
// define it (no home, no runtime directory, a user directory the user-dirs file does not name).
Result<std::string> resolve_directory(DirectoryKind kind, const PathEnvironment& environment);

// `path` under `directory`. Under the resource directory every component stays inside it: the
// root becomes "_root_" and ".." becomes "_up_". Under any other, ordinary joining (an absolute
// `path` replaces the directory).
std::string append_to_directory(DirectoryKind kind, std::string directory, std::string_view path);

} // namespace corvane::bridge
