#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// One piece of a "/"-separated path, as the path group's algorithms walk it.
struct PathComponent {
    enum class Kind { Root, Current, Parent, Name };
    Kind kind;
    std::string_view text; // the name itself for Kind::Name; "/", "." or ".." otherwise
};

// The components of `path`: a leading "/" is the root; empty pieces (repeated or trailing
// separators) are skipped, and so is "." except as the first piece of a relative path, which
// keeps the path's relative start visible ("./a" has a parent, ".").
std::vector<PathComponent> path_components(std::string_view path);

// Ordinary path joining: an absolute `tail` replaces `base`; otherwise `tail` is appended after a
// "/" unless `base` is empty or already ends with one.
std::string push_path(std::string base, std::string_view tail);

} // namespace corvane::bridge
