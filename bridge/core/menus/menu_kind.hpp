#pragma once

#include "bridge/core/command/arg_reader.hpp"
#include "context/support/result.hpp"

#include <array>
#include <string_view>

namespace corvane::bridge {

// The kinds of page-made menu objects, as pages name them.
enum class MenuKind { Menu, MenuItem, Predefined, Submenu, Check, Icon };

inline constexpr std::array<std::pair<MenuKind, std::string_view>, 6> k_menu_kinds { {
    { MenuKind::Menu, "Menu" },
    { MenuKind::MenuItem, "MenuItem" },
    { MenuKind::Predefined, "Predefined" },
    { MenuKind::Submenu, "Submenu" },
    { MenuKind::Check, "Check" },
    { MenuKind::Icon, "Icon" },
} };

constexpr std::string_view menu_kind_name(MenuKind kind)
{
    for (const auto& [each, name] : k_menu_kinds) {
        if (each == kind)
            return name;
    }
    return {};
}

// Menus and submenus hold children; the child commands accept only these two.
constexpr bool holds_children(MenuKind kind)
{
    return kind == MenuKind::Menu || kind == MenuKind::Submenu;
}

inline constexpr std::string_view k_unexpected_kind = "unexpected menu item kind";

template <> struct ArgReader<MenuKind> {
    static Result<MenuKind> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
