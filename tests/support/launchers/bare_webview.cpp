// The least a GTK and WebKitGTK program does: one window holding one web view that shows a
// paragraph, ended once the page has loaded. The whole-program tests compare what GTK and WebKit
// print on standard error for it with what the shell prints, to tell the toolkit's own messages
// from the shell's.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer)
{
    if (event == WEBKIT_LOAD_FINISHED)
        gtk_main_quit();
}

} // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    GtkWidget* webview = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), webview);
    g_signal_connect(webview, "load-changed", G_CALLBACK(on_load_changed), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(webview), "<p>A bare web view</p>", "http://127.0.0.1/");
    gtk_widget_show_all(window);
    gtk_main();
    gtk_widget_destroy(window);
    return 0;
}
