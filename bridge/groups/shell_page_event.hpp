#pragma once

#include "host/loop/loop_event.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

namespace corvane::bridge {

// The page events through which the shell tells pages about its windows and file drags.
namespace shell_events {
inline constexpr std::string_view k_resize = "shell://resize";
inline constexpr std::string_view k_move = "shell://move";
inline constexpr std::string_view k_close_requested = "shell://close-requested";
inline constexpr std::string_view k_destroyed = "shell://destroyed";
inline constexpr std::string_view k_focus = "shell://focus";
inline constexpr std::string_view k_blur = "shell://blur";
inline constexpr std::string_view k_scale_change = "shell://scale-change";
inline constexpr std::string_view k_theme_changed = "shell://theme-changed";
inline constexpr std::string_view k_drag_enter = "shell://drag-enter";
inline constexpr std::string_view k_drag_over = "shell://drag-over";
inline constexpr std::string_view k_drag_drop = "shell://drag-drop";
inline constexpr std::string_view k_drag_leave = "shell://drag-leave";
} // namespace shell_events

// One of the shell's own page events: its name and payload (null when it has none).
struct ShellPageEvent {
    std::string_view name;
    nlohmann::ordered_json payload;
};

// The page event of a window event: every window event is offered to pages.
ShellPageEvent page_event_for(const host::WindowEventKind& kind);
// The page event of a file drag over a web view.
ShellPageEvent page_event_for(const host::WebviewEventKind& kind);

} // namespace corvane::bridge
