/*
 * Finds the resource tables in the shell's shared state, or stores new ones, so callers with the
 * same state share one set.
 */
#include "bridge/groups/resource_tables_state.hpp"

namespace corvane::bridge {

std::shared_ptr<ResourceTables> shared_resource_tables(const host::ShellHandle& handle)
{
    host::SharedState& state = handle.manager().state();
    if (auto* tables = state.try_get<std::shared_ptr<ResourceTables>>())
        return *tables;
    state.manage(std::make_shared<ResourceTables>()); // a racing first caller's tables win
    // Reads back the stored pointer, not the one just made.
    return *state.try_get<std::shared_ptr<ResourceTables>>();
}

} // namespace corvane::bridge
