/*
 * Turns a text entry into a GtkMenuItem whose activation reports the entry's id. create() and
 * set_accelerator() store an accelerator once check_accelerator() has passed it, and
 * build_gtk_item() makes a new widget from the text, state and accelerator of that moment. A built
 * item does not follow later changes to its entry; it has to be built again.
 */
#include "host/menu/shell_menu_item.hpp"

#include "host/loop/c_boundary.hpp"
#include "host/menu/menu_activation_hook.hpp"
#include "host/menu/mnemonic_text.hpp"

namespace corvane::host {

namespace {

void on_item_activate(GtkMenuItem*, gpointer data)
{
    emit_menu_activation(MenuActivation { *static_cast<const std::string*>(data) });
}

// GLib calls this when the signal handler's closure goes away, at the latest with the item, so the
// id lives as long as the handler can run.
void free_item_id(gpointer data, GClosure*)
{
    delete static_cast<std::string*>(data);
}

} // namespace

ShellMenuItem::ShellMenuItem(std::optional<std::string> id, std::string text, MenuEntryState state,
    std::optional<MenuAccelerator> accelerator)
    : MenuEntry(std::move(id), std::move(text), state)
    , m_accelerator(accelerator)
{
}

Result<void> check_accelerator(const std::optional<MenuAccelerator>& accelerator, std::string_view text)
{
    // No accelerator is fine. GTK refuses some keys, for example a modifier such as Shift on its
    // own.
    if (accelerator && !gtk_accelerator_valid(accelerator->key, accelerator->modifiers))
        return Error("invalid menu accelerator for `" + std::string(text) + "`");
    return {};
}

void add_item_accelerator(
    GtkWidget* item, GtkAccelGroup* accel_group, const std::optional<MenuAccelerator>& accelerator)
{
    // Without a group the item is still built, just with no shortcut.
    if (accelerator && accel_group) {
        gtk_widget_add_accelerator(
            item, "activate", accel_group, accelerator->key, accelerator->modifiers, GTK_ACCEL_VISIBLE);
    }
}

void connect_item_activation(GtkWidget* item, const std::string& id)
{
    // The handler owns a copy of the id: the item may outlive its entry.
    g_signal_connect_data(item, "activate", G_CALLBACK(guarded<on_item_activate>), new std::string(id),
        free_item_id, GConnectFlags(0));
}

Result<void> ShellMenuItem::set_accelerator(std::optional<MenuAccelerator> accelerator)
{
    // Checked before the assignment, so a refused accelerator leaves the previous one in place.
    CORVANE_CHECK(check_accelerator(accelerator, text()));
    m_accelerator = accelerator;
    return {};
}

Result<std::shared_ptr<ShellMenuItem>> ShellMenuItem::create(std::optional<std::string> id, std::string text,
    MenuEntryState state, std::optional<MenuAccelerator> accelerator)
{
    // The check reads `text`, so it has to come before the move below.
    CORVANE_CHECK(check_accelerator(accelerator, text));
    return std::shared_ptr<ShellMenuItem>(
        new ShellMenuItem(std::move(id), std::move(text), state, accelerator));
}

GtkWidget* ShellMenuItem::build_gtk_item(GtkAccelGroup* accel_group) const
{
    GtkWidget* item = gtk_menu_item_new();
    gtk_menu_item_set_label(GTK_MENU_ITEM(item), to_gtk_mnemonic(text()).c_str());
    // The label marks its mnemonic with an underscore, which GTK would print literally without
    // this.
    gtk_menu_item_set_use_underline(GTK_MENU_ITEM(item), TRUE);
    gtk_widget_set_sensitive(item, is_enabled());
    add_item_accelerator(item, accel_group, m_accelerator);
    connect_item_activation(item, id());
    return item;
}

} // namespace corvane::host
