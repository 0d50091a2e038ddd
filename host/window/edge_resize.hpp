#pragma once

#include <gtk/gtk.h>

#include <optional>

namespace corvane::host {

// Resizing undecorated windows from their edges: the window manager draws no frame to grab, so a
// primary-button press (or touch) in a thin band along the border starts a resize drag instead.
namespace edge_resize {

// The band's width in logical pixels, multiplied by the window's scale factor.
inline constexpr int k_border = 5;

// The edge or corner that a point (window coordinates) falls on, for a window of the given size and
// a band `border` pixels wide; nothing inside the band-free area or outside the window.
std::optional<GdkWindowEdge> edge_at(int width, int height, double x, double y, int border);

// Resize drags from presses and touches on `widget` (a web view filling the window). Acts only while
// its toplevel is undecorated, resizable and not maximized.
void attach_to_webview(GtkWidget* widget);

// The same on the window itself, plus the matching resize cursor while the pointer is on the band.
void attach_to_window(GtkWindow* window);

} // namespace edge_resize

} // namespace corvane::host
