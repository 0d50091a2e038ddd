#include "host/menu/shell_menu.hpp"

#include "host/loop/ui_thread.hpp"
#include "host/menu/menu_id_counter.hpp"

namespace corvane::host {

namespace {
// A strong reference taken through a weak one; empty once the object is gone.
context::GObjectPtr<GObject> upgrade(GWeakRef* ref)
{
    return context::GObjectPtr<GObject>::adopt(static_cast<GObject*>(g_weak_ref_get(ref)));
}
} // namespace

void ShellMenu::WeakRefDeleter::operator()(GWeakRef* ref) const
{
    g_weak_ref_clear(ref);
    delete ref;
}

ShellMenu::ShellMenu(std::optional<std::string> id)
    : m_id(id ? std::move(*id) : next_menu_id())
{
}

Result<std::shared_ptr<ShellMenu>> ShellMenu::create(std::optional<std::string> id, MenuEntryList entries)
{
    std::shared_ptr<ShellMenu> menu(new ShellMenu(std::move(id)));
    for (auto& entry : entries)
        CORVANE_CHECK(menu->append(std::move(entry)));
    return menu;
}

Result<void> ShellMenu::append(std::shared_ptr<MenuEntry> entry)
{
    return m_entries.append(nullptr, std::move(entry));
}

GtkWidget* ShellMenu::menu_bar_for(GtkWindow* window) const
{
    auto found = m_bars.find(window);
    if (found == m_bars.end())
        return nullptr;
    // The strong reference only bridges the check; the widget tree keeps the bar alive.
    context::GObjectPtr<GObject> bar = upgrade(found->second.get());
    return bar ? GTK_WIDGET(bar.get()) : nullptr;
}

GtkWidget* ShellMenu::attach_to_window(GtkWindow* window, GtkBox* content_box)
{
    if (!window || !is_ui_thread())
        return nullptr;
    if (!m_accel_group)
        m_accel_group = context::GObjectPtr<GtkAccelGroup>::adopt(gtk_accel_group_new());

    std::erase_if(m_bars, [](const auto& slot) { return !upgrade(slot.second.get()); });
    if (m_bars.contains(window))
        return nullptr;
    // A window holds a single child; without a box the bar needs that slot.
    if (!content_box && gtk_bin_get_child(GTK_BIN(window)))
        return nullptr;

    GtkWidget* bar = gtk_menu_bar_new();
    WeakRef slot(new GWeakRef);
    g_weak_ref_init(slot.get(), bar);
    m_bars.emplace(window, std::move(slot));
    gtk_window_add_accel_group(window, m_accel_group.get());

    for (const auto& entry : m_entries.copy()) {
        GtkWidget* item = entry->build_gtk_item(m_accel_group.get());
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
        gtk_widget_show(item);
    }

    if (content_box) {
        gtk_box_pack_start(content_box, bar, FALSE, FALSE, 0);
        // Above anything the box already holds; the web view is packed below later.
        gtk_box_reorder_child(content_box, bar, 0);
    } else {
        gtk_container_add(GTK_CONTAINER(window), bar);
    }
    gtk_widget_show(bar);
    return bar;
}

} // namespace corvane::host
