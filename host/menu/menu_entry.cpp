#include "host/menu/menu_entry.hpp"

#include "host/menu/menu_id_counter.hpp"

namespace corvane::host {

MenuEntry::MenuEntry(std::optional<std::string> id, std::string text, MenuEntryState state)
    : m_id(id ? std::move(*id) : next_menu_id())
    , m_text(std::move(text))
    , m_state(state)
{
}

Result<void> MenuEntries::append(const MenuEntry* owner, std::shared_ptr<MenuEntry> entry)
{
    if (!entry)
        return Error("menu entry is missing");
    // Building GTK items walks the tree, so a submenu inside itself would never end. (Checked
    // before taking the lock: the walk stops at `owner` and never locks its list.)
    if (owner && entry->contains(*owner))
        return Error("submenu `" + owner->id() + "` cannot contain itself");
    std::lock_guard lock(m_mutex);
    m_entries.push_back(std::move(entry));
    return {};
}

MenuEntryList MenuEntries::copy() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

} // namespace corvane::host
