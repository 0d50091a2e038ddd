/*
 * Builds a menu's entries into GTK menu bars and popup menus, and keeps track of the bars. One
 * menu may serve several windows: attaching makes a separate bar for each, filled from the same
 * entry list and recorded under its window by a weak reference, since the widget tree owns the
 * bar. Refreshing empties and refills these bars, which is how later changes become visible. A
 * process-wide list of weak pointers lets the free functions reach the living menus.
 */
#include "host/menu/shell_menu.hpp"

#include "host/loop/ui_thread.hpp"
#include "host/menu/menu_id_counter.hpp"

#include <mutex>

namespace corvane::host {

namespace {
// A strong reference taken through a weak one; empty once the object is gone.
context::GObjectPtr<GObject> upgrade(GWeakRef* ref)
{
    return context::GObjectPtr<GObject>::adopt(static_cast<GObject*>(g_weak_ref_get(ref)));
}
std::mutex s_live_mutex;
std::vector<std::weak_ptr<ShellMenu>> s_live_menus;

void remember(const std::shared_ptr<ShellMenu>& menu)
{
    std::lock_guard lock(s_live_mutex);
    // Dead menus are swept out at each addition, so the list does not keep growing.
    std::erase_if(s_live_menus, [](const auto& weak) { return weak.expired(); });
    s_live_menus.push_back(menu);
}

} // namespace

std::vector<std::shared_ptr<ShellMenu>> live_menus()
{
    std::lock_guard lock(s_live_mutex);
    std::vector<std::shared_ptr<ShellMenu>> menus;
    for (const auto& weak : s_live_menus) {
        // The caller gets strong pointers and can work on the menus without holding the lock.
        if (auto menu = weak.lock())
            menus.push_back(std::move(menu));
    }
    return menus;
}

std::shared_ptr<ShellMenu> menu_of_window(GtkWindow* window)
{
    for (auto& menu : live_menus()) {
        if (menu->menu_bar_for(window))
            return menu;
    }
    return nullptr;
}

void refresh_menu_bars()
{
    for (const auto& menu : live_menus())
        menu->refresh_bars();
}

void ShellMenu::WeakRefDeleter::operator()(GWeakRef* ref) const
{
    // GLib must forget the weak reference's address before its memory is freed.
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
    // Reached only once every entry was accepted, so a refused menu never enters the live list.
    remember(menu);
    return menu;
}

Result<void> ShellMenu::append(std::shared_ptr<MenuEntry> entry)
{
    // A top-level menu is not itself an entry, so there is no owner to check for cycles.
    return m_entries.append(nullptr, std::move(entry));
}

Result<void> ShellMenu::insert(std::size_t position, std::shared_ptr<MenuEntry> entry)
{
    return m_entries.insert(nullptr, position, std::move(entry));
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

GtkAccelGroup* ShellMenu::ensure_accel_group()
{
    if (!m_accel_group)
        m_accel_group = context::GObjectPtr<GtkAccelGroup>::adopt(gtk_accel_group_new());
    return m_accel_group.get();
}

void ShellMenu::fill_shell(GtkMenuShell* shell) const
{
    for (const auto& entry : m_entries.copy()) {
        // The group is read but not created here, so callers run `ensure_accel_group` beforehand.
        GtkWidget* item = entry->build_gtk_item(m_accel_group.get());
        gtk_menu_shell_append(shell, item);
        gtk_widget_show(item);
    }
}

void ShellMenu::detach_from_window(GtkWindow* window)
{
    auto found = m_bars.find(window);
    if (found == m_bars.end())
        return;
    if (context::GObjectPtr<GObject> bar = upgrade(found->second.get()))
        gtk_widget_destroy(GTK_WIDGET(bar.get()));
    m_bars.erase(found);
    if (m_accel_group)
        gtk_window_remove_accel_group(window, m_accel_group.get());
}

void ShellMenu::refresh_bars()
{
    // Bars destroyed with their windows go first, because the loop below uses each remaining bar
    // without a null check.
    std::erase_if(m_bars, [](const auto& slot) { return !upgrade(slot.second.get()); });
    for (const auto& [window, slot] : m_bars) {
        context::GObjectPtr<GObject> bar = upgrade(slot.get());
        GList* children = gtk_container_get_children(GTK_CONTAINER(bar.get()));
        // GTK returned a separate list, so destroying the children does not disturb the walk.
        for (GList* child = children; child; child = child->next)
            gtk_widget_destroy(GTK_WIDGET(child->data));
        g_list_free(children);
        fill_shell(GTK_MENU_SHELL(bar.get()));
    }
}

GtkWidget* ShellMenu::build_gtk_menu()
{
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), ensure_accel_group());
    fill_shell(GTK_MENU_SHELL(menu));
    return menu;
}

GtkWidget* ShellMenu::attach_to_window(GtkWindow* window, GtkBox* content_box)
{
    if (!window || !is_ui_thread())
        return nullptr;
    ensure_accel_group();

    // A dead slot would otherwise turn away a new window that happens to get the same address.
    std::erase_if(m_bars, [](const auto& slot) { return !upgrade(slot.second.get()); });
    if (m_bars.contains(window))
        return nullptr;
    // A window holds a single child; without a box the bar needs that slot.
    if (!content_box && gtk_bin_get_child(GTK_BIN(window)))
        return nullptr;

    GtkWidget* bar = gtk_menu_bar_new();
    // Allocated on the heap because GLib records the address of a weak reference, which therefore
    // must not move.
    WeakRef slot(new GWeakRef);
    g_weak_ref_init(slot.get(), bar);
    m_bars.emplace(window, std::move(slot));
    gtk_window_add_accel_group(window, m_accel_group.get());

    fill_shell(GTK_MENU_SHELL(bar));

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
