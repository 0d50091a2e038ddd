/*
 * Answers questions about a window and its surroundings, from title, geometry and flags to theme,
 * monitors and pointer, and toggles maximizing. The work sits in file-local functions that take a
 * GtkWindow; the public overloads of the same names take a HostWindow, fetch its native window
 * through native_of and stop with an error when there is none. Sizes and positions leave here in
 * physical pixels, GTK's logical values times a scale factor. Nothing is cached: each query asks
 * GTK or GDK afresh, so calls belong on the thread that runs GTK.
 */
#include "host/window/window_queries.hpp"

#include "host/window/host_window.hpp"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace corvane::host {

namespace {

constexpr std::string_view k_no_monitor = "runtime error: failed to get monitor";

std::int32_t physical(int logical, int scale)
{
    // The product is formed in 64 bits, so it cannot overflow before the clamp: 2,000,000,000 at
    // scale 2 is 4,000,000,000 and comes back as 2,147,483,647.
    auto value = static_cast<std::int64_t>(logical) * scale;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

PhysicalSize physical_size(int width, int height, int scale)
{
    // Negative lengths become 0 before the unsigned cast: -5 at scale 2 gives -10, then 0.
    return { static_cast<std::uint32_t>(std::max(0, physical(width, scale))),
        static_cast<std::uint32_t>(std::max(0, physical(height, scale))) };
}

PhysicalPosition physical_position(int x, int y, int scale)
{
    return { physical(x, scale), physical(y, scale) };
}

GdkWindowState gdk_state(GtkWindow* window)
{
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    // A window that is not yet realized has no GdkWindow; it then reports no state bits, so the
    // flags tested against them read false.
    return gdk_window ? gdk_window_get_state(gdk_window) : GdkWindowState {};
}

MonitorInfo monitor_info(GdkMonitor* monitor)
{
    // The monitor's own scale applies to its bounds and work area, not the window's: a monitor at
    // x 1920 with scale 2 is placed at x 3840.
    int scale = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle geometry {};
    GdkRectangle work_area {};
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &work_area);
    MonitorInfo info;
    if (const char* model = gdk_monitor_get_model(monitor))
        info.name = model;
    info.size = physical_size(geometry.width, geometry.height, scale);
    info.position = physical_position(geometry.x, geometry.y, scale);
    info.work_area_size = physical_size(work_area.width, work_area.height, scale);
    info.work_area_position = physical_position(work_area.x, work_area.y, scale);
    info.scale_factor = scale;
    return info;
}

GdkDisplay* display_of(GtkWindow* window)
{
    return gtk_widget_get_display(GTK_WIDGET(window));
}

bool ends_with_dark(std::string_view name)
{
    constexpr std::string_view suffix = "-dark";
    // Keeps the start of the comparison inside the string: "dark" has 4 characters against the
    // suffix's 5 and is rejected.
    if (name.size() < suffix.size())
        return false;
    // Only the name is lowercased, so the suffix must stay in lower case. "Adwaita-Dark" is
    // compared from index 7 and matches.
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::string window_title(GtkWindow* window)
{
    const char* title = gtk_window_get_title(window);
    return title ? title : "";
}

int window_scale_factor(GtkWindow* window)
{
    return gtk_widget_get_scale_factor(GTK_WIDGET(window));
}

PhysicalSize window_inner_size(GtkWindow* window)
{
    int width = 0;
    int height = 0;
    gtk_window_get_size(window, &width, &height);
    return physical_size(width, height, window_scale_factor(window));
}

PhysicalSize window_outer_size(GtkWindow* window)
{
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    // Frame extents need a GdkWindow; before realization the size without the window manager's
    // frame stands in for them.
    if (!gdk_window)
        return window_inner_size(window);
    GdkRectangle frame {};
    gdk_window_get_frame_extents(gdk_window, &frame);
    return physical_size(frame.width, frame.height, window_scale_factor(window));
}

// Declared ahead because the inner position falls back to the outer one. The outer one does not
// call back, so the two cannot recurse.
PhysicalPosition window_outer_position(GtkWindow* window);

PhysicalPosition window_inner_position(GtkWindow* window)
{
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    if (!gdk_window)
        return window_outer_position(window);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gdk_window, &x, &y);
    return physical_position(x, y, window_scale_factor(window));
}

PhysicalPosition window_outer_position(GtkWindow* window)
{
    int x = 0;
    int y = 0;
    if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window))) {
        GdkRectangle frame {};
        gdk_window_get_frame_extents(gdk_window, &frame);
        x = frame.x;
        y = frame.y;
    } else {
        gtk_window_get_position(window, &x, &y);
    }
    return physical_position(x, y, window_scale_factor(window));
}

WindowFlags window_flags(GtkWindow* window)
{
    GdkWindowState state = gdk_state(window);
    GtkWidget* widget = GTK_WIDGET(window);
    WindowFlags flags;
    flags.visible = gtk_widget_get_visible(widget);
    flags.focused = gtk_window_is_active(window);
    flags.minimized = (state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    flags.maximized = gtk_window_is_maximized(window);
    flags.fullscreen = (state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    flags.resizable = gtk_window_get_resizable(window);
    flags.decorated = gtk_window_get_decorated(window);
    flags.enabled = gtk_widget_get_sensitive(widget);
    flags.closable = gtk_window_get_deletable(window);
    flags.always_on_top = (state & GDK_WINDOW_STATE_ABOVE) != 0;
    return flags;
}

context::Theme window_theme(GtkWindow* window, std::optional<context::Theme> configured)
{
    if (configured)
        return *configured;
    GtkSettings* settings = gtk_settings_get_for_screen(gtk_widget_get_screen(GTK_WIDGET(window)));
    if (!settings)
        return context::Theme::Light;
    gboolean prefer_dark = FALSE;
    char* theme_name = nullptr;
    g_object_get(
        settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme_name, nullptr);
    // Either sign is enough: the dark preference, or a theme name such as "Adwaita-dark" with the
    // preference off. The name is a copy owned here, so it is freed after this test, and g_free
    // accepts null.
    bool dark = prefer_dark || (theme_name && ends_with_dark(theme_name));
    g_free(theme_name);
    return dark ? context::Theme::Dark : context::Theme::Light;
}

Result<std::vector<MonitorInfo>> available_monitors(GtkWindow* window)
{
    GdkDisplay* display = display_of(window);
    if (!display)
        return Error(std::string(k_no_monitor));
    std::vector<MonitorInfo> monitors;
    int count = gdk_display_get_n_monitors(display);
    for (int index = 0; index < count; ++index) {
        // A null monitor is skipped, so the list can be shorter than count.
        if (GdkMonitor* monitor = gdk_display_get_monitor(display, index))
            monitors.push_back(monitor_info(monitor));
    }
    return monitors;
}

Result<std::optional<MonitorInfo>> current_monitor(GtkWindow* window)
{
    GdkDisplay* display = display_of(window);
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    if (!display)
        return Error(std::string(k_no_monitor));
    // Not being realized is a normal case, not an error: the call succeeds with an empty optional,
    // while a missing display fails.
    if (!gdk_window)
        return std::optional<MonitorInfo>();
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gdk_window);
    return monitor ? std::optional(monitor_info(monitor)) : std::nullopt;
}

Result<std::optional<MonitorInfo>> primary_monitor(GtkWindow* window)
{
    GdkDisplay* display = display_of(window);
    if (!display)
        return Error(std::string(k_no_monitor));
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    return monitor ? std::optional(monitor_info(monitor)) : std::nullopt;
}

Result<std::optional<MonitorInfo>> monitor_from_point(GtkWindow* window, double x, double y)
{
    auto monitors = CORVANE_TRY(available_monitors(window));
    for (const MonitorInfo& monitor : monitors) {
        double left = monitor.position.x;
        double top = monitor.position.y;
        // Left and top edges count as inside, right and bottom do not. With monitors at x 0 and
        // 1920, each 1920 wide, x 1919.5 falls on the first and x 1920 on the second. The point
        // must be in physical pixels, like the stored bounds.
        if (x >= left && x < left + monitor.size.width && y >= top && y < top + monitor.size.height)
            return std::optional(monitor);
    }
    return std::optional<MonitorInfo>();
}

Result<CursorPosition> cursor_position(GtkWindow* window)
{
    GdkDisplay* display = display_of(window);
    // Each step passes null on, so a missing display, seat or pointer ends in the one error below.
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return Error("runtime error: failed to get cursor position");
    double x = 0;
    double y = 0;
    gdk_device_get_position_double(pointer, nullptr, &x, &y);
    // The pointer position is fractional and logical, and is scaled by the factor of this window:
    // 100.5 at scale 2 gives 201.
    double scale = window_scale_factor(window);
    return CursorPosition { x * scale, y * scale };
}

void toggle_maximize(GtkWindow* window, bool maximizable)
{
    // A window that is not resizable is left alone, even if it is maximized. For a resizable one,
    // maximizable gates maximizing only; restoring works without it.
    if (!gtk_window_get_resizable(window))
        return;
    if (gtk_window_is_maximized(window))
        gtk_window_unmaximize(window);
    else if (maximizable)
        gtk_window_maximize(window);
}

// The window's native window, or k_window_gone.
Result<GtkWindow*> native_of(const HostWindow& window)
{
    GtkWindow* native = window.gtk_window();
    if (!native)
        return Error(std::string(k_window_gone));
    return native;
}

} // namespace

Result<void> require_native_window(const HostWindow& window)
{
    CORVANE_CHECK(native_of(window));
    return {};
}

Result<std::string> window_title(const HostWindow& window)
{
    // The argument's type picks the overload: native_of yields a GtkWindow pointer, so this calls
    // the file-local function rather than itself. The wrappers below work the same way.
    return window_title(CORVANE_TRY(native_of(window)));
}

Result<int> window_scale_factor(const HostWindow& window)
{
    return window_scale_factor(CORVANE_TRY(native_of(window)));
}

Result<PhysicalSize> window_inner_size(const HostWindow& window)
{
    return window_inner_size(CORVANE_TRY(native_of(window)));
}

Result<PhysicalSize> window_outer_size(const HostWindow& window)
{
    return window_outer_size(CORVANE_TRY(native_of(window)));
}

Result<PhysicalPosition> window_inner_position(const HostWindow& window)
{
    return window_inner_position(CORVANE_TRY(native_of(window)));
}

Result<PhysicalPosition> window_outer_position(const HostWindow& window)
{
    return window_outer_position(CORVANE_TRY(native_of(window)));
}

Result<WindowFlags> window_flags(const HostWindow& window)
{
    return window_flags(CORVANE_TRY(native_of(window)));
}

Result<context::Theme> window_theme(const HostWindow& window, std::optional<context::Theme> configured)
{
    return window_theme(CORVANE_TRY(native_of(window)), configured);
}

Result<std::vector<MonitorInfo>> available_monitors(const HostWindow& window)
{
    return available_monitors(CORVANE_TRY(native_of(window)));
}

Result<std::optional<MonitorInfo>> current_monitor(const HostWindow& window)
{
    return current_monitor(CORVANE_TRY(native_of(window)));
}

Result<std::optional<MonitorInfo>> primary_monitor(const HostWindow& window)
{
    return primary_monitor(CORVANE_TRY(native_of(window)));
}

Result<std::optional<MonitorInfo>> monitor_from_point(const HostWindow& window, double x, double y)
{
    // Two failures can come out: no native window here, or no display from the inner call. A point
    // outside all monitors is a success with no value.
    return monitor_from_point(CORVANE_TRY(native_of(window)), x, y);
}

Result<CursorPosition> cursor_position(const HostWindow& window)
{
    return cursor_position(CORVANE_TRY(native_of(window)));
}

Result<void> toggle_maximize(const HostWindow& window, bool maximizable)
{
    toggle_maximize(CORVANE_TRY(native_of(window)), maximizable);
    return {};
}

} // namespace corvane::host
