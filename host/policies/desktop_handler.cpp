/*
 * Starts the launch of an address's default application and returns before its outcome is known.
 * The widget form looks up a display and calls the display form; on_launched collects the result
 * later.
 */
#include "host/policies/desktop_handler.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"

#include <gio/gio.h>

namespace corvane::host {

namespace {

void on_launched(GObject*, GAsyncResult* result, gpointer)
{
    GError* raw_error = nullptr;
    if (g_app_info_launch_default_for_uri_finish(result, &raw_error))
        return;
    // On failure the error belongs to the caller, so it is adopted here and freed on return.
    context::GErrorPtr error(raw_error);
    g_debug("no application took the address: %s", error ? error->message : "unknown error");
}

} // namespace

void open_with_desktop_handler(GtkWidget* widget, const char* uri)
{
    open_with_desktop_handler(gtk_widget_get_display(widget), uri);
}

void open_with_desktop_handler(GdkDisplay* display, const char* uri)
{
    // The display's launch context gives the started application its startup notification.
    auto launch_context
        = context::GObjectPtr<GdkAppLaunchContext>::adopt(gdk_display_get_app_launch_context(display));
    // No user data is passed, so the callback relies on nothing the caller must keep alive.
    g_app_info_launch_default_for_uri_async(
        uri, G_APP_LAUNCH_CONTEXT(launch_context.get()), nullptr, guarded<on_launched>, nullptr);
}

} // namespace corvane::host
