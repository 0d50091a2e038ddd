#pragma once

#include "bridge/core/resources/resource_tables.hpp"
#include "bridge/groups/table_group.hpp"

#include <memory>

namespace corvane::bridge {

// "resources": closes a resource a page created, wherever the calling page can reach it.
class ResourcesGroup final : public TableGroup<ResourcesGroup> {
public:
    // Closes what pages hold in `tables`.
    explicit ResourcesGroup(std::shared_ptr<ResourceTables> tables)
        : m_tables(std::move(tables))
    {
    }

    std::string_view name() const override { return "resources"; }

    static void close(ResourcesGroup& group, CommandCall call, CommandResponder responder);

    static constexpr CommandTable<ResourcesGroup, 1> k_commands = { {
        { "close", &ResourcesGroup::close },
    } };

private:
    std::shared_ptr<ResourceTables> m_tables;
};

} // namespace corvane::bridge
