/*
 * Shows a message box without blocking: the call returns once the box is presented, and the answer
 * comes later through the "response" signal. The handler then destroys the box and runs the
 * caller's callback, which the signal connection owns until then.
 */
#include "app/data_in_use_dialog.hpp"

#include "context/config/shell_context.hpp"
#include "host/loop/c_boundary.hpp"

#include <gtk/gtk.h>

namespace corvane::app {

namespace {

// The response id is ignored, so the Close button and the window's own close control end alike.
void on_response(GtkDialog* dialog, gint, gpointer closed)
{
    // The handler's data goes with the dialog: keep the callback past the destruction.
    std::function<void()> call = *static_cast<std::function<void()>*>(closed);
    gtk_widget_destroy(GTK_WIDGET(dialog));
    // Calling an empty std::function would throw, so a caller may pass none.
    if (call)
        call();
}

} // namespace

void show_data_in_use_dialog(
    const host::ShellHandle& handle, const std::filesystem::path& directory, std::function<void()> closed)
{
    const std::string& name = handle.shell_context().identity.product_name;
    // The name goes in as an argument, so a percent sign in it is printed as is.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_CLOSE,
        "%s is open in another session", name.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
        "Your store data (%s) is in use there, and only one session at a time can keep it. Close %s "
        "in the other session, then start it again here.",
        directory.c_str(), name.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), name.c_str());
    // One of the application's windows: a later launch in this session presents it.
    gtk_window_set_application(GTK_WINDOW(dialog), handle.manager().application());
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(host::guarded<on_response>),
        new std::function<void()>(std::move(closed)),
        [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, GConnectFlags {});
    gtk_window_present(GTK_WINDOW(dialog));
}

} // namespace corvane::app
