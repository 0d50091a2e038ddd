#pragma once

#include "context/support/url.hpp"

#include <filesystem>
#include <variant>
#include <vector>

namespace corvane::context {

// Where the front end comes from: a directory of files, or an explicit list of files, packaged into
// the asset table at build time. Either way pages are then served from the local asset scheme.
struct FrontEndDirectory {
    std::filesystem::path path;
    friend bool operator==(const FrontEndDirectory&, const FrontEndDirectory&) = default;
};
struct FrontEndFiles {
    std::vector<std::filesystem::path> paths;
    friend bool operator==(const FrontEndFiles&, const FrontEndFiles&) = default;
};

// The front-end location: a remote address, a directory or a file list. An address is both the base
// of the windows' app paths and the origin counted as the application's own pages.
using FrontEnd = std::variant<Url, FrontEndDirectory, FrontEndFiles>;

} // namespace corvane::context
