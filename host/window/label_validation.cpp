/*
 * Vets new labels: both are checked for form first and then for being taken, and the first failure
 * is the one reported.
 */
#include "host/window/label_validation.hpp"

#include "host/shell_manager.hpp"

#include <string>

namespace corvane::host {

namespace {
constexpr const char* k_invalid_label
    = "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.";

bool is_label_char(char c)
{
    // Explicit ASCII ranges keep the result independent of the locale and refuse every byte of a
    // multi-byte UTF-8 character.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/'
        || c == ':' || c == '_';
}
} // namespace

bool is_valid_label(std::string_view label)
{
    // An empty label could not be told apart from "no label" by the commands that take one.
    if (label.empty())
        return false;
    for (char c : label) {
        if (!is_label_char(c))
            return false;
    }
    return true;
}

Result<void> validate_new_labels(
    const ShellManager& manager, std::string_view window_label, std::string_view webview_label)
{
    if (!is_valid_label(window_label) || !is_valid_label(webview_label))
        return Error(k_invalid_label);
    if (manager.has_window(window_label))
        return Error("a window with label `" + std::string(window_label) + "` already exists");
    // The two new labels are not compared with each other, so a window and its web view may share
    // one.
    if (manager.has_webview(webview_label))
        return Error("a webview with label `" + std::string(webview_label) + "` already exists");
    return {};
}

} // namespace corvane::host
