#pragma once

#include "context/support/result.hpp"
#include "host/loop/loop_event.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace corvane::host {
class ShellHandle;
class ShellMenu;
} // namespace corvane::host

namespace corvane::app {

// One item of the Navigate menu: its id, its text and the script it runs in the main web view.
struct NavigateAction {
    std::string_view id;
    std::string_view text;
    std::string_view script;
};

// Reload also brings back a page whose web content process hangs (host::reload_if_unresponsive)
// and loads again the address an error page stands in for (host::reload_failed_address).
inline constexpr std::string_view k_reload_id = "nav_reload";

inline constexpr std::array<NavigateAction, 3> k_navigate_actions { {
    { "nav_back", "Back", "window.history.back()" },
    { "nav_forward", "Forward", "window.history.forward()" },
    { k_reload_id, "Reload", "window.location.reload()" },
} };

// The web view the menu drives.
inline constexpr std::string_view k_navigate_webview = "main";

// The script for an activated item id: byte-for-byte, whole-string match; none for any other id.
constexpr std::optional<std::string_view> navigate_script_for(std::string_view id)
{
    for (const auto& action : k_navigate_actions) {
        if (action.id == id)
            return action.script;
    }
    return std::nullopt;
}

// The menu factory: a "Navigate" submenu holding Back, Forward and Reload, inside the
// application menu. The first failure is returned as is.
Result<std::shared_ptr<host::ShellMenu>> build_navigate_menu(const host::ShellHandle& handle);

// The menu-event handler: runs the item's script in the `main` web view when that view is the
// only kind its window holds; a Reload of a page whose process hangs reloads it in a new process
// instead, since the script would never run, and a Reload of a page standing in for an address
// that failed (the shell's own pages, WebKit's error pages) loads that address, where the script
// would reload the error document. Every failure ends it silently.
void handle_navigate_activation(const host::ShellHandle& handle, const host::MenuActivation& activation);

} // namespace corvane::app
