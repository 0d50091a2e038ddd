#pragma once

#include "bridge/core/menus/menu_kind.hpp"
#include "bridge/core/resources/ui_released.hpp"
#include "bridge/groups/menu_call.hpp"
#include "context/support/result.hpp"
#include "host/menu/menu_entry.hpp"
#include "host/menu/shell_check_item.hpp"
#include "host/menu/shell_menu.hpp"
#include "host/menu/shell_submenu.hpp"
#include "host/window/host_window.hpp"

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// What a menu command acts on, found from the page's references, and the references a page is
// given back.

namespace corvane::bridge {

// Runs a task on the UI thread for `manager`, at once when called there; dropped once the shell
// has ended.
UiPoster menu_ui_poster(const std::weak_ptr<host::ShellManager>& manager);

// Adds a menu object to the page's registry; it is released on the UI thread.
template <typename T, typename... Args> Result<ResourceId> add_menu_resource(MenuCall& menu, Args&&... args)
{
    return menu.registry.add(
        make_ui_released<T>(menu_ui_poster(menu.state.manager), std::forward<Args>(args)...));
}

// [rid, id, kind] of a fresh registry entry for `entry`.
Result<nlohmann::json> item_reference(MenuCall& menu, std::shared_ptr<host::MenuEntry> entry);
// [rid, id] of a fresh registry entry for `menu_object`.
Result<nlohmann::json> menu_reference(MenuCall& menu, std::shared_ptr<host::ShellMenu> menu_object);

// The item under `rid` as the page says it is; a Menu is no item.
Result<std::shared_ptr<host::MenuEntry>> lookup_item(MenuCall& menu, ResourceId rid, MenuKind kind);
// The item named by the arguments `rid` and `kind`.
Result<std::shared_ptr<host::MenuEntry>> lookup_item_arg(MenuCall& menu);
// The check item named by the argument `rid`.
Result<std::shared_ptr<host::ShellCheckItem>> lookup_check(MenuCall& menu);

// A menu or submenu whose children a command changes or reads.
struct MenuContainer {
    std::shared_ptr<host::ShellMenu> menu;
    std::shared_ptr<host::ShellSubmenu> submenu;

    host::MenuEntryList entries() const;
    Result<void> insert(std::size_t position, std::shared_ptr<host::MenuEntry> entry) const;
    bool remove(const host::MenuEntry& entry) const;
    std::shared_ptr<host::MenuEntry> remove_at(std::size_t position) const;
};

// The menu or submenu named by the arguments `rid` and `kind`.
Result<MenuContainer> lookup_container(MenuCall& menu);

// The entry of `id` among `entries` and their submenus, depth first; null when none has it.
std::shared_ptr<host::MenuEntry> find_by_id(const host::MenuEntryList& entries, const std::string& id);

// The window named by the argument `window`, else the calling web view's; it must be on screen.
Result<std::shared_ptr<host::HostWindow>> target_window(MenuCall& menu);

} // namespace corvane::bridge
