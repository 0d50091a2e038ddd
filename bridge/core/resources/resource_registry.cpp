#include "bridge/core/resources/resource_registry.hpp"

#include "context/support/random_bytes.hpp"

#include <array>
#include <cstring>

namespace corvane::bridge {

ResourceIdSource random_resource_ids()
{
    return []() -> Result<ResourceId> {
        std::array<std::uint8_t, sizeof(ResourceId)> bytes {};
        if (auto filled = context::fill_random(bytes); !filled)
            return Error("failed to draw a resource id: " + filled.error().message);
        ResourceId id = 0;
        std::memcpy(&id, bytes.data(), bytes.size());
        return id;
    };
}

ResourceRegistry::ResourceRegistry(ResourceIdSource ids)
    : m_ids(std::move(ids))
{
}

Result<ResourceId> ResourceRegistry::add(std::shared_ptr<Resource> resource)
{
    std::lock_guard lock(m_mutex);
    ResourceId rid = CORVANE_TRY(m_ids());
    while (m_entries.contains(rid))
        rid = CORVANE_TRY(m_ids());
    m_entries.emplace(rid, std::move(resource));
    return rid;
}

Result<void> ResourceRegistry::close(ResourceId rid)
{
    std::shared_ptr<Resource> released;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(rid);
        if (found == m_entries.end())
            return invalid_id(rid);
        released = std::move(found->second);
        m_entries.erase(found);
    }
    return {};
}

void ResourceRegistry::clear()
{
    std::map<ResourceId, std::shared_ptr<Resource>> released;
    {
        std::lock_guard lock(m_mutex);
        released.swap(m_entries);
    }
}

std::size_t ResourceRegistry::size() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

Error ResourceRegistry::invalid_id(ResourceId rid)
{
    return Error("The resource id " + std::to_string(rid) + " is invalid.");
}

std::shared_ptr<Resource> ResourceRegistry::find(ResourceId rid) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(rid);
    return found == m_entries.end() ? nullptr : found->second;
}

} // namespace corvane::bridge
