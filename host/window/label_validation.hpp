#pragma once

#include "context/support/result.hpp"

#include <string_view>

namespace corvane::host {

class ShellManager;

// Window and web view labels: one or more ASCII letters, digits, "-", "/", ":" and "_".
bool is_valid_label(std::string_view label);

// Checks a new window's label and its web view's label: both well formed and neither taken yet.
Result<void> validate_new_labels(
    const ShellManager& manager, std::string_view window_label, std::string_view webview_label);

} // namespace corvane::host
