#pragma once

#include "host/loop/loop_event.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace corvane::host {

class ShellHandle;
class ShellMenu;

using MenuEventHandler = std::function<void(const ShellHandle&, const MenuActivation&)>;

// Menus by id, the application-wide menu, and the global menu-event handler list.
class MenuRegistry {
public:
    void insert(std::shared_ptr<ShellMenu> menu);
    std::shared_ptr<ShellMenu> find(std::string_view id) const;

    void set_app_menu(std::shared_ptr<ShellMenu> menu);
    std::shared_ptr<ShellMenu> app_menu() const;

    void add_handler(MenuEventHandler handler);
    // A copy taken under the lock, so handlers run without it.
    std::vector<MenuEventHandler> handlers() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<ShellMenu>, std::less<>> m_menus;
    std::shared_ptr<ShellMenu> m_app_menu;
    std::vector<MenuEventHandler> m_handlers;
};

} // namespace corvane::host
