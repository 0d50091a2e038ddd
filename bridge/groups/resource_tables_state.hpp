#pragma once

#include "bridge/resources/resource_tables.hpp"
#include "host/shell_manager.hpp"

#include <memory>

namespace corvane::bridge {

// The shell's resource registries, kept in its shared state; created by the first caller.
std::shared_ptr<ResourceTables> shared_resource_tables(const host::ShellHandle& handle);

} // namespace corvane::bridge
