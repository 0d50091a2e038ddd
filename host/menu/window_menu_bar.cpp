/*
 * Swaps the menu bar a window shows, and tells whether a given menu built it.
 */
#include "host/menu/window_menu_bar.hpp"

#include "host/menu/shell_menu.hpp"
#include "host/window/host_window.hpp"

namespace corvane::host {

std::shared_ptr<ShellMenu> show_as_menu_bar(HostWindow& window, const std::shared_ptr<ShellMenu>& menu)
{
    GtkWindow* native = window.gtk_window();
    if (!native)
        return nullptr;
    auto previous = menu_of_window(native);
    // Showing the same menu again keeps its present bar.
    if (previous == menu)
        return previous;
    // The old bar and its accelerators go first, so the window does not hold two bars at once.
    if (previous)
        previous->detach_from_window(native);
    window.set_menu_bar(menu->attach_to_window(native, window.content_box()));
    return previous;
}

bool shows_menu_bar_of(const HostWindow& window, const ShellMenu& menu)
{
    GtkWindow* native = window.gtk_window();
    return native && menu.menu_bar_for(native);
}

} // namespace corvane::host
