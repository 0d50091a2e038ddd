#pragma once

#include <memory>

namespace corvane::host {

class HostWindow;
class ShellMenu;

// Shows `menu` as `window`'s menu bar in place of the menu it showed; answers that menu (null when
// it showed none, `menu` itself when it already showed it). Does nothing to a window without its
// native window and answers null. UI thread.
std::shared_ptr<ShellMenu> show_as_menu_bar(HostWindow& window, const std::shared_ptr<ShellMenu>& menu);

// Whether `window`'s menu bar is one `menu` built. UI thread.
bool shows_menu_bar_of(const HostWindow& window, const ShellMenu& menu);

} // namespace corvane::host
