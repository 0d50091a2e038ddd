#include "host/menu/menu_entry.hpp"

#include "host/menu/menu_id_counter.hpp"

namespace corvane::host {

MenuEntry::MenuEntry(std::optional<std::string> id, std::string text, MenuEntryState state)
    : m_id(id ? std::move(*id) : next_menu_id())
    , m_text(std::move(text))
    , m_state(state)
{
}

Result<void> append_menu_entry(
    MenuEntryList& entries, const MenuEntry* owner, std::shared_ptr<MenuEntry> entry)
{
    if (!entry)
        return Error("menu entry is missing");
    // Building GTK items walks the tree, so a submenu inside itself would never end.
    if (owner && entry->contains(*owner))
        return Error("submenu `" + owner->id() + "` cannot contain itself");
    entries.push_back(std::move(entry));
    return {};
}

} // namespace corvane::host
