#pragma once

#include <gtk/gtk.h>

namespace corvane::host {

// Hands `uri` to the desktop's default application for its scheme (GIO's handler lookup, or the
// OpenURI portal inside a sandbox), started on `widget`'s display. Asynchronous; an address that
// no application takes is noted at debug level and otherwise dropped, as a browser without a mail
// program drops a mail link. UI thread.
void open_with_desktop_handler(GtkWidget* widget, const char* uri);
// The same, started on `display`, where no widget is at hand (a notification's click).
void open_with_desktop_handler(GdkDisplay* display, const char* uri);

} // namespace corvane::host
