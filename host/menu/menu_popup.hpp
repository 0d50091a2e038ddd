#pragma once

#include "context/support/result.hpp"

#include <optional>

namespace corvane::host {

class HostWindow;
class ShellMenu;
class ShellSubmenu;

// Where a context menu opens, relative to its window's top-left corner: in device pixels when
// `physical`, else in GTK's logical pixels.
struct PopupPoint {
    double x = 0;
    double y = 0;
    bool physical = false;
};

// Shows the entries of `menu` (or of `submenu`) as a context menu of `window`, at `at` or, without
// it, where the pointer is. The menu goes once it has closed and its activated item has run.
// UI thread. Fails with "runtime error: window not found" when the window has no native window or
// is not realized (not shown yet): it has nowhere to show a menu.
Result<void> popup_menu(const HostWindow& window, ShellMenu& menu, std::optional<PopupPoint> at);
Result<void> popup_menu(const HostWindow& window, const ShellSubmenu& submenu, std::optional<PopupPoint> at);

} // namespace corvane::host
