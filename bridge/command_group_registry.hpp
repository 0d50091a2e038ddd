#pragma once

#include "bridge/command_group.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::bridge {

// The registered command groups, in registration order.
class CommandGroupRegistry {
public:
    // Initialises `group` with its settings, then adds it; a failed initialisation adds nothing.
    Result<void> register_group(const host::ShellHandle&, std::unique_ptr<CommandGroup> group);

    // Calls `visit` for each group in order, with the registry's lock held.
    void for_each(const std::function<void(CommandGroup&)>& visit) const;
    // Runs `visit` on the group of that name, under the lock; false when there is none.
    bool with_group(std::string_view name, const std::function<void(CommandGroup&)>& visit) const;
    std::vector<std::string> names() const;

private:
    mutable std::recursive_mutex m_mutex;  // recursive: a hook may look up another group
    std::vector<std::unique_ptr<CommandGroup>> m_groups;
};

}  // namespace corvane::bridge
