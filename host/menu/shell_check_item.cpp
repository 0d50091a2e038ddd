/*
 * Implements a menu item whose check mark lives in a shared atomic flag. Each GTK item built from
 * the entry starts with the flag's value and writes it back when toggled. The accelerator is
 * checked before it is stored, both at creation and on later changes.
 */
#include "host/menu/shell_check_item.hpp"

#include "host/menu/mnemonic_text.hpp"

namespace corvane::host {

namespace {

using CheckState = std::shared_ptr<std::atomic<bool>>;

void on_toggled(GtkCheckMenuItem* item, gpointer data)
{
    static_cast<CheckState*>(data)->get()->store(gtk_check_menu_item_get_active(item));
}

void free_state(gpointer data, GClosure*)
{
    // Deletes only this handler's shared pointer; the flag itself lasts while the entry or another
    // handler holds it.
    delete static_cast<CheckState*>(data);
}

} // namespace

ShellCheckItem::ShellCheckItem(std::optional<std::string> id, std::string text, MenuEntryState state,
    bool checked, std::optional<MenuAccelerator> accelerator)
    : MenuEntry(std::move(id), std::move(text), state)
    , m_checked(std::make_shared<std::atomic<bool>>(checked))
    , m_accelerator(accelerator)
{
}

Result<std::shared_ptr<ShellCheckItem>> ShellCheckItem::create(std::optional<std::string> id,
    std::string text, MenuEntryState state, bool checked, std::optional<MenuAccelerator> accelerator)
{
    // Must come before the constructor call, which moves `text` away.
    CORVANE_CHECK(check_accelerator(accelerator, text));
    return std::shared_ptr<ShellCheckItem>(
        new ShellCheckItem(std::move(id), std::move(text), state, checked, accelerator));
}

Result<void> ShellCheckItem::set_accelerator(std::optional<MenuAccelerator> accelerator)
{
    CORVANE_CHECK(check_accelerator(accelerator, text()));
    m_accelerator = accelerator;
    return {};
}

GtkWidget* ShellCheckItem::build_gtk_item(GtkAccelGroup* accel_group) const
{
    GtkWidget* item = gtk_check_menu_item_new_with_mnemonic(to_gtk_mnemonic(text()).c_str());
    gtk_widget_set_sensitive(item, is_enabled());
    // Set before the handlers are connected: setting it activates the item.
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), is_checked());
    add_item_accelerator(item, accel_group, m_accelerator);
    // Each GTK item gets its own heap copy of the shared pointer, which GLib hands to `free_state`
    // when the connection ends.
    g_signal_connect_data(
        item, "toggled", G_CALLBACK(on_toggled), new CheckState(m_checked), free_state, GConnectFlags(0));
    connect_item_activation(item, id());
    return item;
}

} // namespace corvane::host
