#pragma once

#include "context/support/glib_ptr.hpp"
#include "context/support/result.hpp"
#include "host/menu/menu_entry.hpp"

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// The application menu: an id, its entries in order, one accelerator group shared by every
// window it is attached to, and the GtkMenuBar built for each of those windows.
// Built on any thread; attached on the UI thread only.
class ShellMenu {
public:
    // An absent id is replaced by the next automatic id. Fails when one of `entries` is missing.
    static Result<std::shared_ptr<ShellMenu>> create(std::optional<std::string> id, MenuEntryList entries);

    const std::string& id() const { return m_id; }
    MenuEntryList entries() const { return m_entries.copy(); }
    // Bars already attached show changes after refresh_menu_bars().
    Result<void> append(std::shared_ptr<MenuEntry> entry);
    Result<void> insert(std::size_t position, std::shared_ptr<MenuEntry> entry);
    bool remove(const MenuEntry& entry) { return m_entries.remove(entry); }
    std::shared_ptr<MenuEntry> remove_at(std::size_t position) { return m_entries.remove_at(position); }

    // Builds this menu's GtkMenuBar for `window` and places it at the top of `content_box`
    // (or in the window itself when there is no box). Returns the bar, owned by the window's
    // widget tree, or null when the window already has a bar from this menu or the bar cannot
    // be placed.
    GtkWidget* attach_to_window(GtkWindow* window, GtkBox* content_box);

    // Takes this menu's bar out of `window`, with its accelerators. UI thread.
    void detach_from_window(GtkWindow* window);
    // Rebuilds the items of every bar this menu has built from its entries as they are now, so
    // changes a page makes show at once. UI thread.
    void refresh_bars();
    // A new GtkMenu (floating) holding this menu's entries, for showing as a context menu. UI thread.
    GtkWidget* build_gtk_menu();

    // The live bar this menu built for `window`, or null.
    GtkWidget* menu_bar_for(GtkWindow* window) const;
    // Created by the first attach; null before.
    GtkAccelGroup* accel_group() const { return m_accel_group.get(); }

private:
    GtkAccelGroup* ensure_accel_group();
    void fill_shell(GtkMenuShell* shell) const;

    explicit ShellMenu(std::optional<std::string> id);

    struct WeakRefDeleter {
        void operator()(GWeakRef* ref) const;
    };
    using WeakRef = std::unique_ptr<GWeakRef, WeakRefDeleter>;

    std::string m_id;
    MenuEntries m_entries;
    context::GObjectPtr<GtkAccelGroup> m_accel_group;
    // Weak, so a bar that went away with its window frees the slot even if a later window
    // reuses the address.
    std::map<GtkWindow*, WeakRef> m_bars;
};

// Every menu created so far that is still alive, in creation order.
std::vector<std::shared_ptr<ShellMenu>> live_menus();
// The live menu whose bar `window` shows, or null.
std::shared_ptr<ShellMenu> menu_of_window(GtkWindow* window);
// Rebuilds the bars of every live menu (refresh_bars). UI thread.
void refresh_menu_bars();

} // namespace corvane::host
