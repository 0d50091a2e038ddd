/*
 * Measures a web view in physical pixels: each query first resolves the record's widget, ending in
 * k_webview_gone when there is none, then multiplies GTK's logical values by the scale factor.
 */
#include "host/web/webview_queries.hpp"

#include "host/web/host_webview.hpp"

#include <webkit2/webkit2.h>

#include <algorithm>

namespace corvane::host {

namespace {

PhysicalPosition position_of(WebKitWebView* webview)
{
    GtkWidget* widget = GTK_WIDGET(webview);
    int scale = gtk_widget_get_scale_factor(widget);
    int x = 0;
    int y = 0;
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    // The allocation's own origin stands in when there is no real toplevel or the coordinates
    // cannot be translated; at scale 2, (10, 40) becomes (20, 80).
    if (!gtk_widget_is_toplevel(toplevel)
        || !gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y)) {
        GtkAllocation allocation {};
        gtk_widget_get_allocation(widget, &allocation);
        x = allocation.x;
        y = allocation.y;
    }
    return { x * scale, y * scale };
}

PhysicalSize size_of(WebKitWebView* webview)
{
    GtkWidget* widget = GTK_WIDGET(webview);
    int scale = gtk_widget_get_scale_factor(widget);
    // Clamped before the cast, since -1 would turn into 4294967295.
    return { static_cast<std::uint32_t>(std::max(0, gtk_widget_get_allocated_width(widget) * scale)),
        static_cast<std::uint32_t>(std::max(0, gtk_widget_get_allocated_height(widget) * scale)) };
}

Result<WebKitWebView*> widget_of(const HostWebView& webview)
{
    WebKitWebView* widget = webview.widget();
    if (!widget)
        return Error(std::string(k_webview_gone));
    return widget;
}

} // namespace

Result<PhysicalPosition> webview_position(const HostWebView& webview)
{
    return position_of(CORVANE_TRY(widget_of(webview)));
}

Result<PhysicalSize> webview_size(const HostWebView& webview)
{
    return size_of(CORVANE_TRY(widget_of(webview)));
}

} // namespace corvane::host
