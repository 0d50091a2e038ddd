#pragma once

#include "bridge/core/menus/menu_kind.hpp"
#include "bridge/core/resources/resource.hpp"
#include "host/menu/menu_entry.hpp"
#include "host/menu/shell_menu.hpp"

#include <memory>

namespace corvane::bridge {

// A menu a page holds in its registry.
class MenuResource final : public Resource {
public:
    explicit MenuResource(std::shared_ptr<host::ShellMenu> menu)
        : m_menu(std::move(menu))
    {
    }
    const std::shared_ptr<host::ShellMenu>& menu() const { return m_menu; }

private:
    std::shared_ptr<host::ShellMenu> m_menu;
};

// A menu item of any kind but Menu that a page holds in its registry.
class MenuItemResource final : public Resource {
public:
    MenuItemResource(MenuKind kind, std::shared_ptr<host::MenuEntry> entry)
        : m_kind(kind)
        , m_entry(std::move(entry))
    {
    }
    MenuKind kind() const { return m_kind; }
    const std::shared_ptr<host::MenuEntry>& entry() const { return m_entry; }

private:
    MenuKind m_kind;
    std::shared_ptr<host::MenuEntry> m_entry;
};

} // namespace corvane::bridge
