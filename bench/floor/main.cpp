// corvane-bench-floor: the engine alone, doing the shell's job safely. A GTK window holding one
// WebKitWebView, set up the way the shell sets up its main window wherever that costs: web content
// in WebKit's sandbox, a persistent website data directory, the same engine settings and website
// policies, the custom scheme and the script message handler named "ipc". It loads the address
// given as its only argument and has no shell logic: no menu, no bridge scripts, no context, no
// worker pool. The benchmark measures the shell as the difference between the two.
#include "bench/floor/floor_transport.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* k_data_name = "corvane-bench-floor";

// $XDG_DATA_HOME/corvane-bench-floor, else ~/.local/share/corvane-bench-floor, as the shell
// places its own data.
std::string data_directory()
{
    const char* xdg = g_getenv("XDG_DATA_HOME");
    if (xdg && g_path_is_absolute(xdg))
        return std::string(xdg) + "/" + k_data_name;
    return std::string(g_get_home_dir()) + "/.local/share/" + k_data_name;
}

WebKitWebContext* persistent_context()
{
    const std::string directory = data_directory();
    g_mkdir_with_parents(directory.c_str(), 0700);
    g_autoptr(WebKitWebsiteDataManager) manager = webkit_website_data_manager_new(
        "base-data-directory", directory.c_str(), "base-cache-directory", directory.c_str(), nullptr);
    const std::string cookies = directory + "/cookies";
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager),
        cookies.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_TEXT);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    // Web content in bubblewrap with a seccomp filter, as the shell runs it: a sandboxed web
    // process starts slower, and a floor without it would credit the shell with that cost.
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    return context;
}

// The engine settings the shell applies to every web view, so both run the same engine features.
void apply_settings(WebKitWebView* webview, WebKitWebContext* context)
{
    if (WebKitInputMethodContext* input_method = webkit_web_view_get_input_method_context(webview))
        webkit_input_method_context_set_enable_preedit(input_method, FALSE);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    webkit_web_context_set_use_system_appearance_for_scrollbars(context, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    WebKitSettings* settings = webkit_web_view_get_settings(webview);
    webkit_settings_set_enable_webgl(settings, TRUE);
    webkit_settings_set_enable_webaudio(settings, TRUE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
    webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
    webkit_settings_set_enable_page_cache(settings, TRUE);
    webkit_settings_set_user_agent(settings, nullptr);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_javascript(settings, TRUE);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: corvane-bench-floor ADDRESS\n", stderr);
        return 2;
    }
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("corvane-bench-floor: no display\n", stderr);
        return 1;
    }

    // The window is shown first and the web view built into it afterwards, in the shell's order.
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Corvane benchmark floor");
    gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);

    g_autoptr(WebKitWebContext) context = persistent_context();
    g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
    g_autoptr(WebKitWebsitePolicies) policies
        = webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
    auto* webview = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content,
        "is-controlled-by-automation", FALSE, "website-policies", policies, "web-context", context, nullptr));
    apply_settings(webview, context);
    corvane::bench::FloorTransport transport(context, content, webview);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(webview)); // the window owns the view
    webkit_web_view_load_uri(webview, argv[1]);
    gtk_widget_show(GTK_WIDGET(webview));
    gtk_main();
    return 0;
}
