#pragma once

#include "context/support/result.hpp"
#include "host/loop/loop_event.hpp"

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// What the window group answers about a window, read from GTK and GDK. Sizes and positions are in
// physical pixels: GDK's logical values times the scale factor. Every function here runs on the
// UI thread.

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

std::string window_title(GtkWindow* window);
int window_scale_factor(GtkWindow* window);
// The content area and the whole window with its frame.
PhysicalSize window_inner_size(GtkWindow* window);
PhysicalSize window_outer_size(GtkWindow* window);
PhysicalPosition window_inner_position(GtkWindow* window);
PhysicalPosition window_outer_position(GtkWindow* window);
WindowFlags window_flags(GtkWindow* window);
// Dark when the window definition says so, or, following the desktop, when GTK prefers a dark
// theme or its theme is a dark variant.
context::Theme window_theme(GtkWindow* window, std::optional<context::Theme> configured);

// "runtime error: failed to get monitor" when the window has no display.
Result<std::vector<MonitorInfo>> available_monitors(GtkWindow* window);
Result<std::optional<MonitorInfo>> current_monitor(GtkWindow* window);
Result<std::optional<MonitorInfo>> primary_monitor(GtkWindow* window);
// The monitor whose physical bounds contain the physical point, or none.
Result<std::optional<MonitorInfo>> monitor_from_point(GtkWindow* window, double x, double y);
// "runtime error: failed to get cursor position" without a pointer device.
Result<CursorPosition> cursor_position(GtkWindow* window);

// Unmaximizes a maximized window, maximizes one that may be maximized; does nothing to a window
// that is not resizable.
void toggle_maximize(GtkWindow* window, bool maximizable);

} // namespace corvane::host
