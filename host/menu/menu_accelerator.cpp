/*
 * Turns shortcut text into a GTK key and modifier mask in two steps: the text is rewritten in
 * GTK's syntax, then GTK parses it, leaving key 0 on failure.
 */
#include "host/menu/menu_accelerator.hpp"

#include "host/menu/accelerator_text.hpp"

#include <gtk/gtk.h>

#include <string>

namespace corvane::host {

Result<MenuAccelerator> parse_menu_accelerator(std::string_view text)
{
    std::string gtk = CORVANE_TRY(gtk_accelerator_text(text));
    MenuAccelerator accelerator;
    gtk_accelerator_parse(gtk.c_str(), &accelerator.key, &accelerator.modifiers);
    if (accelerator.key == 0)
        return Error("invalid accelerator `" + std::string(text) + "`");
    return accelerator;
}

} // namespace corvane::host
