/*
 * Keeps menus, the application menu and event handlers behind one mutex; lookups return shared
 * pointers or copies, so callers use them after the lock is released.
 */
#include "host/menu/menu_registry.hpp"

#include "host/menu/shell_menu.hpp"

namespace corvane::host {

void MenuRegistry::insert(std::shared_ptr<ShellMenu> menu)
{
    std::lock_guard lock(m_mutex);
    // Read first, because `menu` is moved from in the next statement.
    std::string id = menu->id();
    // A menu with an id already present replaces the earlier one.
    m_menus.insert_or_assign(std::move(id), std::move(menu));
}

std::shared_ptr<ShellMenu> MenuRegistry::find(std::string_view id) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_menus.find(id);
    return found == m_menus.end() ? nullptr : found->second;
}

void MenuRegistry::set_app_menu(std::shared_ptr<ShellMenu> menu)
{
    std::lock_guard lock(m_mutex);
    m_app_menu = std::move(menu);
}

std::shared_ptr<ShellMenu> MenuRegistry::app_menu() const
{
    std::lock_guard lock(m_mutex);
    return m_app_menu;
}

void MenuRegistry::add_handler(MenuEventHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers.push_back(std::move(handler));
}

std::vector<MenuEventHandler> MenuRegistry::handlers() const
{
    std::lock_guard lock(m_mutex);
    return m_handlers;
}

} // namespace corvane::host
