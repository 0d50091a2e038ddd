#pragma once

#include "context/support/result.hpp"

#include <string>
#include <string_view>

namespace corvane::host {

// Converts a page's shortcut text ("CmdOrCtrl+Shift+S", "Alt+F4", "Ctrl+Space") into GTK's
// accelerator syntax ("<Control><Shift>s"). Modifiers and key names are matched without regard
// to case; the key comes last. Fails with "invalid accelerator `{text}`: {reason}". Text work
// only, without GTK, so the page arguments' fuzzer runs it.
Result<std::string> gtk_accelerator_text(std::string_view text);

} // namespace corvane::host
