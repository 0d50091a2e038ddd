#pragma once

#include <string_view>

namespace corvane::bridge {

// The page script a built-in command group contributes to every page, by group name: the path
// group's separators and the window group's drag regions. Empty for a group without one.
std::string_view builtin_group_script(std::string_view group_name);

} // namespace corvane::bridge
