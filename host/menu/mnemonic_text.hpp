#pragma once

#include <string>
#include <string_view>

namespace corvane::host {

// Converts a menu text to GTK's mnemonic syntax: every "_" is doubled (shown literally),
// "&&" becomes a literal "&", and a single "&" marks the next character as the mnemonic ("_").
std::string to_gtk_mnemonic(std::string_view text);

} // namespace corvane::host
