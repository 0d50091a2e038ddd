#include "host/web/webview_queries.hpp"

#include <algorithm>

namespace corvane::host {

PhysicalPosition webview_position(WebKitWebView* webview)
{
    GtkWidget* widget = GTK_WIDGET(webview);
    int scale = gtk_widget_get_scale_factor(widget);
    int x = 0;
    int y = 0;
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    if (!gtk_widget_is_toplevel(toplevel)
        || !gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y)) {
        GtkAllocation allocation {};
        gtk_widget_get_allocation(widget, &allocation);
        x = allocation.x;
        y = allocation.y;
    }
    return { x * scale, y * scale };
}

PhysicalSize webview_size(WebKitWebView* webview)
{
    GtkWidget* widget = GTK_WIDGET(webview);
    int scale = gtk_widget_get_scale_factor(widget);
    return { static_cast<std::uint32_t>(std::max(0, gtk_widget_get_allocated_width(widget) * scale)),
        static_cast<std::uint32_t>(std::max(0, gtk_widget_get_allocated_height(widget) * scale)) };
}

} // namespace corvane::host
