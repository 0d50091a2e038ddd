#pragma once

// Every GTK and WebKitGTK version conditional and workaround of the host layer, in one place.
// Each entry says why it is here and when it can go.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include <string>

namespace corvane::host::compat {

// WebKitGTK 2.46 deprecated the scrollbar-appearance switch (Skia builds ignore it). We still turn
// the system appearance off for builds that honour it. Remove once the oldest supported
// WebKitGTK is a Skia build (2.46 or later everywhere).
inline void disable_system_scrollbars(WebKitWebContext* web_context)
{
#if WEBKIT_CHECK_VERSION(2, 30, 0)
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    webkit_web_context_set_use_system_appearance_for_scrollbars(web_context, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
#else
    (void)web_context;
#endif
}

// The 4.1 API hands "script-message-received" a WebKitJavascriptResult; the 6.0 API hands a JSCValue
// directly. Keep the signal's argument type and its conversion here so a port touches one place.
using ScriptMessage = WebKitJavascriptResult;

inline std::string script_message_text(ScriptMessage* message)
{
    JSCValue* value = message ? webkit_javascript_result_get_js_value(message) : nullptr;
    if (!value)
        return {};
    char* text = jsc_value_to_string(value);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

// The 4.1 API registers a message handler in a script world with its own function; the 6.0 API
// gives register_script_message_handler the world as a third argument. Port here with the rest.
inline bool register_script_message_handler(
    WebKitUserContentManager* manager, const char* name, const char* world)
{
    return webkit_user_content_manager_register_script_message_handler_in_world(manager, name, world);
}

// GTK 3.22 deprecated setting WM_CLASS (it is the program's business, not a window's), yet a
// window definition may still name its class. Must run before the window is realized. Remove when
// window classes are no longer configurable per window.
inline void set_window_class(GtkWindow* window, const char* name)
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_window_set_wmclass(window, name, name);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// GDK's Wayland backend check, which only exists when GDK was built with it.
inline bool is_wayland_display(GdkDisplay* display)
{
#ifdef GDK_WINDOWING_WAYLAND
    return display && GDK_IS_WAYLAND_DISPLAY(display);
#else
    (void)display;
    return false;
#endif
}

} // namespace corvane::host::compat
