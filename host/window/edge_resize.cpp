/*
 * Starts window-manager resize drags when a press or touch lands in the border band of an
 * undecorated window. Each handler passes root coordinates to edge_under, which checks the
 * toplevel's state and leaves the geometry to edge_at; without an edge the event travels on.
 * Presses and touches are taken from both the web view and the window, while the cursor is handled
 * on the window alone. The handlers keep no state except a mark on the window saying that the
 * resize cursor is set.
 */
#include "host/window/edge_resize.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"

namespace corvane::host::edge_resize {

// The bounds are half-open: with width 800 and border 5, x from 0 up to but not including 5 is
// west, and from 795 up to but not including 800 is east. North is tested before south and west
// before east, so overlapping bands in a tiny window resolve that way; (3, 2) gives the north-west
// corner.
std::optional<GdkWindowEdge> edge_at(int width, int height, double x, double y, int border)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    const bool west = x < border;
    const bool east = x >= width - border;
    const bool north = y < border;
    const bool south = y >= height - border;
    if (north)
        return west ? GDK_WINDOW_EDGE_NORTH_WEST : east ? GDK_WINDOW_EDGE_NORTH_EAST : GDK_WINDOW_EDGE_NORTH;
    if (south)
        return west ? GDK_WINDOW_EDGE_SOUTH_WEST : east ? GDK_WINDOW_EDGE_SOUTH_EAST : GDK_WINDOW_EDGE_SOUTH;
    if (west)
        return GDK_WINDOW_EDGE_WEST;
    if (east)
        return GDK_WINDOW_EDGE_EAST;
    return std::nullopt;
}

namespace {

// The edge under a root-coordinate point of `toplevel`, when edge resizing applies to it now.
std::optional<GdkWindowEdge> edge_under(GtkWidget* toplevel, double x_root, double y_root)
{
    if (!GTK_IS_WINDOW(toplevel))
        return std::nullopt;
    GtkWindow* window = GTK_WINDOW(toplevel);
    GdkWindow* native = gtk_widget_get_window(toplevel);
    // A window that is not yet realized has no GdkWindow to measure.
    if (!native || gtk_window_get_decorated(window) || !gtk_window_get_resizable(window)
        || gtk_window_is_maximized(window))
        return std::nullopt;
    int origin_x = 0;
    int origin_y = 0;
    gdk_window_get_root_origin(native, &origin_x, &origin_y);
    return edge_at(gdk_window_get_width(native), gdk_window_get_height(native), x_root - origin_x,
        y_root - origin_y, k_border * gdk_window_get_scale_factor(native));
}

gboolean on_button_press(GtkWidget* widget, GdkEventButton* event, gpointer)
{
    // A double click also brings a GDK_2BUTTON_PRESS event, which must not start another drag.
    if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS)
        return FALSE;
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    auto edge = edge_under(toplevel, event->x_root, event->y_root);
    if (!edge)
        return FALSE;
    gdk_window_begin_resize_drag(gtk_widget_get_window(toplevel), *edge, static_cast<gint>(event->button),
        static_cast<gint>(event->x_root), static_cast<gint>(event->y_root), event->time);
    // Ends the handling here, so the page does not also react to a press on the band.
    return TRUE;
}

gboolean on_touch(GtkWidget* widget, GdkEventTouch* event, gpointer)
{
    if (event->type != GDK_TOUCH_BEGIN)
        return FALSE;
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    auto edge = edge_under(toplevel, event->x_root, event->y_root);
    if (!edge)
        return FALSE;
    // Touch events carry no button number, so the drag is reported as a primary-button one.
    gdk_window_begin_resize_drag(gtk_widget_get_window(toplevel), *edge, GDK_BUTTON_PRIMARY,
        static_cast<gint>(event->x_root), static_cast<gint>(event->y_root), event->time);
    return TRUE;
}

const char* cursor_name(GdkWindowEdge edge)
{
    switch (edge) {
    case GDK_WINDOW_EDGE_NORTH_WEST:
        return "nw-resize";
    case GDK_WINDOW_EDGE_NORTH:
        return "n-resize";
    case GDK_WINDOW_EDGE_NORTH_EAST:
        return "ne-resize";
    case GDK_WINDOW_EDGE_WEST:
        return "w-resize";
    case GDK_WINDOW_EDGE_EAST:
        return "e-resize";
    case GDK_WINDOW_EDGE_SOUTH_WEST:
        return "sw-resize";
    case GDK_WINDOW_EDGE_SOUTH:
        return "s-resize";
    case GDK_WINDOW_EDGE_SOUTH_EAST:
        return "se-resize";
    }
    return "default";
}

gboolean on_motion(GtkWidget* widget, GdkEventMotion* event, gpointer)
{
    GdkWindow* native = gtk_widget_get_window(widget);
    if (!native)
        return FALSE;
    auto edge = edge_under(widget, event->x_root, event->y_root);
    if (!edge) {
        // Leave the cursor to whatever is under the pointer (the page sets its own).
        if (g_object_get_data(G_OBJECT(widget), "corvane-resize-cursor")) {
            // Reached only after this handler set a cursor itself; null falls back to the parent
            // window's cursor.
            gdk_window_set_cursor(native, nullptr);
            g_object_set_data(G_OBJECT(widget), "corvane-resize-cursor", nullptr);
        }
        return FALSE;
    }
    auto cursor = context::GObjectPtr<GdkCursor>::adopt(
        gdk_cursor_new_from_name(gdk_window_get_display(native), cursor_name(*edge)));
    // GDK takes its own reference, so the local one may go at the end of the scope.
    gdk_window_set_cursor(native, cursor.get());
    g_object_set_data(G_OBJECT(widget), "corvane-resize-cursor", GINT_TO_POINTER(1));
    return FALSE;
}

} // namespace

void attach_to_webview(GtkWidget* widget)
{
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_TOUCH_MASK);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(guarded<on_button_press>), nullptr);
    g_signal_connect(widget, "touch-event", G_CALLBACK(guarded<on_touch>), nullptr);
}

void attach_to_window(GtkWindow* window)
{
    g_signal_connect(window, "motion-notify-event", G_CALLBACK(guarded<on_motion>), nullptr);
    g_signal_connect(window, "button-press-event", G_CALLBACK(guarded<on_button_press>), nullptr);
    g_signal_connect(window, "touch-event", G_CALLBACK(guarded<on_touch>), nullptr);
}

} // namespace corvane::host::edge_resize
