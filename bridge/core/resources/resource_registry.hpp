#pragma once

#include "bridge/core/resources/resource.hpp"
#include "context/support/result.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace corvane::bridge {

// Where new resource ids come from.
using ResourceIdSource = std::function<Result<ResourceId>()>;

// Ids drawn from the operating system's random source.
ResourceIdSource random_resource_ids();

// The resources of one owner (a web view, a window or the application), keyed by id. Thread-safe:
// every operation takes the registry's own lock, and entries are released after it is dropped,
// so a resource's destructor never runs under it.
class ResourceRegistry {
public:
    explicit ResourceRegistry(ResourceIdSource ids = random_resource_ids());
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    // Stores `resource` under a fresh id, drawn again while the drawn one is in use.
    Result<ResourceId> add(std::shared_ptr<Resource> resource);

    // The entry under `rid` as a T; "The resource id {rid} is invalid." when there is none or it
    // holds another kind of object.
    template <typename T> Result<std::shared_ptr<T>> get(ResourceId rid) const
    {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(find(rid));
        if (!typed)
            return invalid_id(rid);
        return typed;
    }

    // Removes the entry under `rid`, of any kind.
    Result<void> close(ResourceId rid);
    // Removes every entry.
    void clear();

    std::size_t size() const;

    static Error invalid_id(ResourceId rid);

private:
    std::shared_ptr<Resource> find(ResourceId rid) const;

    ResourceIdSource m_ids;
    mutable std::mutex m_mutex;
    std::map<ResourceId, std::shared_ptr<Resource>> m_entries;
};

} // namespace corvane::bridge
