#pragma once

#include "context/config/theme.hpp"
#include "context/support/result.hpp"
#include "host/loop/loop_event.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::host {

class HostWindow;

// What the window group answers about a window, read from GTK and GDK. Sizes and positions are in
// physical pixels: GDK's logical values times the scale factor. Every function here runs on the
// UI thread and fails with k_window_gone when the window no longer has its native window.

inline constexpr std::string_view k_window_gone = "runtime error: window not found";

struct MonitorInfo {
    std::optional<std::string> name;
    PhysicalSize size;
    PhysicalPosition position;
    PhysicalPosition work_area_position;
    PhysicalSize work_area_size;
    double scale_factor = 1;
};

struct CursorPosition {
    double x = 0;
    double y = 0;
};

// The flags a page can ask about that GTK or GDK know.
struct WindowFlags {
    bool visible = false;
    bool focused = false;
    bool minimized = false;
    bool maximized = false;
    bool fullscreen = false;
    bool resizable = false;
    bool decorated = false;
    bool enabled = false;
    bool closable = false;
    bool always_on_top = false;
};

// Succeeds while the window has its native window.
Result<void> require_native_window(const HostWindow& window);

Result<std::string> window_title(const HostWindow& window);
Result<int> window_scale_factor(const HostWindow& window);
// The content area and the whole window with its frame.
Result<PhysicalSize> window_inner_size(const HostWindow& window);
Result<PhysicalSize> window_outer_size(const HostWindow& window);
Result<PhysicalPosition> window_inner_position(const HostWindow& window);
Result<PhysicalPosition> window_outer_position(const HostWindow& window);
Result<WindowFlags> window_flags(const HostWindow& window);
// Dark when the window definition says so, or, following the desktop, when GTK prefers a dark
// theme or its theme is a dark variant.
Result<context::Theme> window_theme(const HostWindow& window, std::optional<context::Theme> configured);

// "runtime error: failed to get monitor" when the window has no display.
Result<std::vector<MonitorInfo>> available_monitors(const HostWindow& window);
Result<std::optional<MonitorInfo>> current_monitor(const HostWindow& window);
Result<std::optional<MonitorInfo>> primary_monitor(const HostWindow& window);
// The monitor whose physical bounds contain the physical point, or none.
Result<std::optional<MonitorInfo>> monitor_from_point(const HostWindow& window, double x, double y);
// "runtime error: failed to get cursor position" without a pointer device.
Result<CursorPosition> cursor_position(const HostWindow& window);

// Unmaximizes a maximized window, maximizes one that may be maximized; does nothing to a window
// that is not resizable.
Result<void> toggle_maximize(const HostWindow& window, bool maximizable);

} // namespace corvane::host
