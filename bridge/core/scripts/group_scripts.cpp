#include "bridge/core/scripts/group_scripts.hpp"

#include "bridge/core/scripts/drag_region_js.hpp"
#include "bridge/core/scripts/path_js.hpp"

#include <array>
#include <utility>

namespace corvane::bridge {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> k_group_scripts { {
    { "path", scripts::k_path_js },
    { "window", scripts::k_drag_region_js },
} };

} // namespace

std::string_view builtin_group_script(std::string_view group_name)
{
    for (const auto& [name, script] : k_group_scripts) {
        if (name == group_name)
            return script;
    }
    return {};
}

} // namespace corvane::bridge
