#pragma once

#include <gtk/gtk.h>

#include <string>

namespace corvane::host {

// The application menu. (Interface placeholder: the menu model lands with the menu work.)
class ShellMenu {
public:
    const std::string& id() const { return m_id; }

    // Builds this menu's GtkMenuBar for `window` and places it at the top of `content_box`.
    // Returns the bar, or null when the window already has one from this menu or on error.
    GtkWidget* attach_to_window(GtkWindow* window, GtkBox* content_box);

private:
    std::string m_id;
};

}  // namespace corvane::host
