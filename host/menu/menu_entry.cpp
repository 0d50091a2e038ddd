/*
 * Holds what menu entries have in common and the guarded list that keeps them in order. An entry's
 * id is settled at construction, given or drawn from the counter. Appending is an insert at the
 * largest position, so both go through the same null and cycle checks before the list's mutex is
 * taken.
 */
#include "host/menu/menu_entry.hpp"

#include "host/menu/menu_id_counter.hpp"

#include <algorithm>
#include <cstdint>

namespace corvane::host {

MenuEntry::MenuEntry(std::optional<std::string> id, std::string text, MenuEntryState state)
    : m_id(id ? std::move(*id) : next_menu_id())
    , m_text(std::move(text))
    , m_state(state)
{
}

Result<void> MenuEntries::append(const MenuEntry* owner, std::shared_ptr<MenuEntry> entry)
{
    return insert(owner, SIZE_MAX, std::move(entry));
}

Result<void> MenuEntries::insert(
    const MenuEntry* owner, std::size_t position, std::shared_ptr<MenuEntry> entry)
{
    if (!entry)
        return Error("menu entry is missing");
    // Building GTK items walks the tree, so a submenu inside itself would never end. (Checked
    // before taking the lock: the walk stops at `owner` and never locks its list.)
    if (owner && entry->contains(*owner))
        return Error("submenu `" + owner->id() + "` cannot contain itself");
    std::lock_guard lock(m_mutex);
    // A position past the end is cut to the size: with 3 entries, 10 or append's SIZE_MAX both
    // insert at 3.
    m_entries.insert(
        m_entries.begin() + std::ptrdiff_t(std::min(position, m_entries.size())), std::move(entry));
    return {};
}

bool MenuEntries::remove(const MenuEntry& entry)
{
    std::lock_guard lock(m_mutex);
    auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [&](const auto& each) { return each.get() == &entry; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

std::shared_ptr<MenuEntry> MenuEntries::remove_at(std::size_t position)
{
    std::lock_guard lock(m_mutex);
    if (position >= m_entries.size())
        return nullptr;
    // Moved out before the erase, so the returned pointer keeps the entry alive after its slot is
    // gone.
    auto removed = std::move(m_entries[position]);
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(position));
    return removed;
}

MenuEntryList MenuEntries::copy() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

} // namespace corvane::host
