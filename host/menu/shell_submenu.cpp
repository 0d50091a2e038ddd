/*
 * Builds a submenu as a GtkMenuItem that opens a new GtkMenu, filling it by asking each entry for
 * its own item. Nested submenus come out of the same call, which recurses through
 * build_gtk_item(), just as contains() recurses through the tree.
 */
#include "host/menu/shell_submenu.hpp"

#include "host/menu/menu_id_counter.hpp"
#include "host/menu/mnemonic_text.hpp"

namespace corvane::host {

ShellSubmenu::ShellSubmenu(std::optional<std::string> id, std::string text, MenuEntryState state)
    : MenuEntry(std::move(id), std::move(text), state)
{
}

Result<std::shared_ptr<ShellSubmenu>> ShellSubmenu::create(
    std::optional<std::string> id, std::string text, MenuEntryState state, MenuEntryList entries)
{
    std::shared_ptr<ShellSubmenu> submenu(new ShellSubmenu(std::move(id), std::move(text), state));
    // Stops at the first entry that is refused; the partly filled submenu is then dropped.
    for (auto& entry : entries)
        CORVANE_CHECK(submenu->append(std::move(entry)));
    return submenu;
}

Result<void> ShellSubmenu::append(std::shared_ptr<MenuEntry> entry)
{
    return m_entries.append(this, std::move(entry));
}

Result<void> ShellSubmenu::insert(std::size_t position, std::shared_ptr<MenuEntry> entry)
{
    return m_entries.insert(this, position, std::move(entry));
}

bool ShellSubmenu::contains(const MenuEntry& entry) const
{
    // Entries are compared by address, not by id, and a submenu counts as containing itself. If A
    // holds B and B holds C, A finds C by asking B.
    if (&entry == this)
        return true;
    for (const auto& child : m_entries.copy()) {
        if (child->contains(entry))
            return true;
    }
    return false;
}

GtkWidget* ShellSubmenu::build_gtk_item(GtkAccelGroup* accel_group) const
{
    GtkWidget* label = gtk_accel_label_new(to_gtk_mnemonic(text()).c_str());
    // The label fills the box, and GTK would centre its text by default.
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_use_underline(GTK_LABEL(label), TRUE);
    // GTK 3 widgets start hidden, and showing a parent does not show its children.
    gtk_widget_show(label);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
    gtk_widget_show(box);

    GtkWidget* item = gtk_menu_item_new();
    gtk_container_add(GTK_CONTAINER(item), box);
    gtk_widget_set_sensitive(item, is_enabled());

    GtkWidget* menu = gtk_menu_new();
    // Each GTK menu takes a number from the shared counter too, so automatic ids handed out
    // later never collide with one.
    g_object_set_data_full(G_OBJECT(menu), "corvane-menu-id", g_strdup(next_menu_id().c_str()), g_free);
    // This also makes the item the menu's attach widget, the link by which a nested predefined
    // item finds its window.
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_widget_show(item);

    for (const auto& entry : m_entries.copy()) {
        // The one accelerator group is handed down, so shortcuts at any depth belong to the same
        // group.
        GtkWidget* child = entry->build_gtk_item(accel_group);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), child);
        gtk_widget_show(child);
    }
    return item;
}

} // namespace corvane::host
