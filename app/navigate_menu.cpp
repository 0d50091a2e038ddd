#include "app/navigate_menu.hpp"

#include "host/menu/shell_menu.hpp"
#include "host/menu/shell_menu_item.hpp"
#include "host/menu/shell_submenu.hpp"
#include "host/policies/page_recovery.hpp"
#include "host/shell_manager.hpp"
#include "host/web/host_webview.hpp"
#include "host/window/host_window.hpp"

#include <string>

namespace corvane::app {

Result<std::shared_ptr<host::ShellMenu>> build_navigate_menu(const host::ShellHandle&)
{
    host::MenuEntryList items;
    for (const auto& action : k_navigate_actions) {
        items.push_back(CORVANE_TRY(host::ShellMenuItem::create(
            std::string(action.id), std::string(action.text), host::MenuEntryState::Enabled)));
    }
    auto navigate = CORVANE_TRY(host::ShellSubmenu::create(
        std::nullopt, "Navigate", host::MenuEntryState::Enabled, std::move(items)));
    return host::ShellMenu::create(std::nullopt, { std::move(navigate) });
}

void handle_navigate_activation(const host::ShellHandle& handle, const host::MenuActivation& activation)
{
    auto webview = handle.manager().find_webview(k_navigate_webview);
    if (!webview)
        return;
    auto window = handle.manager().find_window(webview->window_label());
    if (!window || !window->is_single_view())
        return;
    auto script = navigate_script_for(activation.id);
    if (!script)
        return;
    // Handlers run on the UI thread, where the widget may be read. A page whose process hangs would
    // never run the script, and a page standing in for an address that failed would reload itself
    // (WebKit's error page is about:blank): the host reloads those.
    WebKitWebView* widget = webview->widget();
    if (activation.id == k_reload_id && widget
        && (host::reload_if_unresponsive(widget) || host::reload_failed_address(widget)))
        return;
    // Fire and forget: a request that cannot be posted or a script that throws is nobody's concern.
    webview->evaluate_script(std::string(*script));
}

} // namespace corvane::app
