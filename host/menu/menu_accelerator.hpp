#pragma once

#include "context/support/result.hpp"
#include "host/menu/shell_menu_item.hpp"

#include <string_view>

namespace corvane::host {

// The accelerator a page's shortcut text ("CmdOrCtrl+Shift+S") names, read by GTK. Fails like
// gtk_accelerator_text (host/menu/accelerator_text), or with "invalid accelerator `{text}`" when
// GTK knows no such key.
Result<MenuAccelerator> parse_menu_accelerator(std::string_view text);

} // namespace corvane::host
