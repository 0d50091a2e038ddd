#pragma once

#include "context/support/result.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

enum class MenuEntryState { Enabled, Disabled };

// One entry of a menu: a text item or a submenu. Entries are shared (a page may hold the same
// item in several menus), and every GTK menu shell that shows an entry gets its own GTK item.
// Created on any thread; built into GTK on the UI thread only.
class MenuEntry {
public:
    virtual ~MenuEntry() = default;
    MenuEntry(const MenuEntry&) = delete;
    MenuEntry& operator=(const MenuEntry&) = delete;

    const std::string& id() const { return m_id; }
    const std::string& text() const { return m_text; }
    bool is_enabled() const { return m_state == MenuEntryState::Enabled; }

    // Changes for pages' menus; UI thread only. Bars already built show them after
    // refresh_menu_bars().
    void set_text(std::string text) { m_text = std::move(text); }
    void set_enabled(bool enabled) { m_state = enabled ? MenuEntryState::Enabled : MenuEntryState::Disabled; }

    // A new GTK item for this entry, as a floating reference for the caller's menu shell.
    // `accel_group` is the owning menu's accelerator group.
    virtual GtkWidget* build_gtk_item(GtkAccelGroup* accel_group) const = 0;

    // True when `entry` is this entry or lies somewhere below it; keeps menus free of cycles.
    virtual bool contains(const MenuEntry& entry) const { return &entry == this; }

    // Keeps `companion` as long as the entry lives: what serves this entry alone (the channel a
    // page gave for its activations) ends when the entry does, whoever held it last. Called while
    // the entry is being made, before another thread can see it.
    void keep_while_alive(std::shared_ptr<void> companion) { m_companions.push_back(std::move(companion)); }

protected:
    // An absent id is replaced by the next automatic id.
    MenuEntry(std::optional<std::string> id, std::string text, MenuEntryState state);

private:
    std::string m_id;
    std::string m_text;
    MenuEntryState m_state;
    std::vector<std::shared_ptr<void>> m_companions;
};

using MenuEntryList = std::vector<std::shared_ptr<MenuEntry>>;

// The entries of a menu or submenu. Menus may be built and extended on any thread while the UI
// thread builds GTK items from them, so the list is guarded: readers get a copy taken under the lock.
class MenuEntries {
public:
    // Appends `entry` for `owner` (null for a top-level menu), refusing a missing entry and one
    // that would contain its own owner.
    Result<void> append(const MenuEntry* owner, std::shared_ptr<MenuEntry> entry);
    // Inserts before `position` (at the end when past it), with the same checks.
    Result<void> insert(const MenuEntry* owner, std::size_t position, std::shared_ptr<MenuEntry> entry);
    // Removes the first occurrence of `entry`; false when it is not there.
    bool remove(const MenuEntry& entry);
    // Removes and returns the entry at `position`; null when there is none.
    std::shared_ptr<MenuEntry> remove_at(std::size_t position);
    MenuEntryList copy() const;

private:
    mutable std::mutex m_mutex;
    MenuEntryList m_entries;
};

} // namespace corvane::host
