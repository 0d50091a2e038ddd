#pragma once

#include "context/support/result.hpp"
#include "context/support/rgba_image.hpp"
#include "host/menu/menu_entry.hpp"

#include <memory>
#include <optional>
#include <string>

namespace corvane::host {

// An entry that opens a list of entries of its own.
class ShellSubmenu final : public MenuEntry {
public:
    // Fails when one of `entries` is missing.
    static Result<std::shared_ptr<ShellSubmenu>> create(
        std::optional<std::string> id, std::string text, MenuEntryState state, MenuEntryList entries);

    MenuEntryList entries() const { return m_entries.copy(); }
    // Bars already attached show changes after refresh_menu_bars().
    Result<void> append(std::shared_ptr<MenuEntry> entry);
    Result<void> insert(std::size_t position, std::shared_ptr<MenuEntry> entry);
    bool remove(const MenuEntry& entry) { return m_entries.remove(entry); }
    std::shared_ptr<MenuEntry> remove_at(std::size_t position) { return m_entries.remove_at(position); }

    const std::optional<context::RgbaImage>& icon() const { return m_icon; }
    void set_icon(std::optional<context::RgbaImage> icon) { m_icon = std::move(icon); }

    // A GtkMenuItem labelled with the text, opening a new GtkMenu with the entries' items.
    // (GTK submenu items show no icon.)
    GtkWidget* build_gtk_item(GtkAccelGroup* accel_group) const override;
    bool contains(const MenuEntry& entry) const override;

private:
    ShellSubmenu(std::optional<std::string> id, std::string text, MenuEntryState state);

    MenuEntries m_entries;
    std::optional<context::RgbaImage> m_icon;
};

} // namespace corvane::host
