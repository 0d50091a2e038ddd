#include "host/loop/window_registry.hpp"

namespace corvane::host {

WindowRegistry::Entry& WindowRegistry::add(
    std::uint32_t id, std::string label, GtkWindow* native, std::uint32_t native_id)
{
    Entry& entry = m_entries[id];
    entry.id = id;
    entry.label = std::move(label);
    entry.native = context::GObjectPtr<GtkWindow>::retain(native);
    entry.native_id = native_id;
    m_native_to_id[native_id] = id;
    return entry;
}

WindowRegistry::Entry* WindowRegistry::find(std::uint32_t id)
{
    auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : &found->second;
}

WindowRegistry::Entry* WindowRegistry::find_by_native(std::uint32_t native_id)
{
    auto found = m_native_to_id.find(native_id);
    return found == m_native_to_id.end() ? nullptr : find(found->second);
}

WindowRegistry::Entry* WindowRegistry::find_by_label(std::string_view label)
{
    for (auto& [id, entry] : m_entries) {
        if (entry.label == label)
            return &entry;
    }
    return nullptr;
}

void WindowRegistry::remove(std::uint32_t id)
{
    auto found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    // Must come first: erasing the entry destroys the native_id read here.
    m_native_to_id.erase(found->second.native_id);
    m_entries.erase(found);
}

std::vector<std::uint32_t> WindowRegistry::ids() const
{
    std::vector<std::uint32_t> ids;
    ids.reserve(m_entries.size());
    for (const auto& [id, entry] : m_entries)
        ids.push_back(id);
    return ids;
}

} // namespace corvane::host
