#pragma once

#include "context/config/window_spec.hpp"
#include "context/support/result.hpp"

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace corvane::host {

class HostWindow;
class ShellHandle;

// The GTK top-level window of a WindowSpec: a GtkApplicationWindow holding one vertical box.
struct NativeWindow {
    GtkWindow* window; // owned by the application (and `record`)
    GtkBox* content_box; // owned by the window's widget tree
    std::uint32_t native_id;
};

// Builds, shows and registers the window `spec` defines for `record`: the record gets its
// native parts and the loop's WindowRegistry an entry. Event wiring, skip hints and the background
// colour are queued for the loop. Fails with "failed to create window". UI thread.
Result<NativeWindow> build_native_window(
    const ShellHandle& handle, const context::WindowSpec& spec, const std::shared_ptr<HostWindow>& record);

// Marks a window that could not be completed and is being destroyed: the event wiring queued for
// it is then left undone. UI thread.
void mark_torn_down(GtkWindow* window);
bool is_torn_down(GtkWindow* window);

// Stores `color` as the window's background ("background_color", read by its draw handler) and
// replaces the window's CSS background rule (none when `color` is absent). UI thread.
void apply_background_color(GtkWindow* window, const std::optional<context::Color>& color);

// --- Pure parts, exposed for their tests. ---

// A logical length as GTK pixels: rounded, clamped to the signed 32-bit range.
int to_pixels(double logical);

struct SizeHints {
    GdkGeometry geometry {};
    GdkWindowHints mask = GdkWindowHints {};
};
// Minimum and maximum size from the window definition: a missing minimum is 0, a missing maximum the largest
// int.
SizeHints size_hints(const context::WindowSpec& spec);

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
struct Placement {
    int width = 0;
    int height = 0;
    std::optional<int> x;
    std::optional<int> y;
    friend bool operator==(const Placement&, const Placement&) = default;
};
// Where the window goes: its size clamped to the definition's limits (and, to stay on screen, to the
// work area less the margin); centred in the work area for `center`; a given position kept inside
// the work area when it must stay on screen. Without a work area only the definition's values count.
Placement place_window(const context::WindowSpec& spec, const std::optional<Rect>& work_area);

// The header bar's button layout: maximize only while resizable (and maximizable).
std::string header_layout(const context::WindowSpec& spec, bool resizable);

// The CSS rule painting a window's background in `color`.
std::string background_css(const context::Color& color);

} // namespace corvane::host
