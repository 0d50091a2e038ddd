#pragma once

#include "tests/support/x11_display.hpp"

#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvane::testing {

// Types `keys` (keysym names such as "Down" or "Return") as plain key events to whatever has the
// keyboard focus, as a user's keyboard would: for driving menus that GTK has opened and grabbed
// the keyboard for.
::testing::AssertionResult type_keys(const std::vector<std::string>& keys);

// Presses F10 in `window`, which opens GTK's menu bar, once no menu of the process `shell` is open.
// The press focuses the window first; while a menu closed by earlier keys still holds GTK's
// keyboard grab (its Escape not yet handled), that focus change would reach the menu instead.
::testing::AssertionResult open_menu_bar(X11Display& display, XWindowId window, pid_t shell);

} // namespace corvane::testing
