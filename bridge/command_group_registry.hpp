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

    // Runs a page command in the group of that name, with the registry's lock held. Answers
    // "plugin <group> not found" when there is no such group and "Command <command> not found"
    // when the group does not know the command. JSON text arguments are built into a tree first,
    // unless the command takes them as text.
    void dispatch(std::string_view group, CommandCall call, CommandResponder responder) const;
    // The groups' page scripts, in registration order (groups without one are left out).
    std::vector<std::string_view> page_scripts() const;

private:
    mutable std::recursive_mutex m_mutex; // recursive: a hook may look up another group
    std::vector<std::unique_ptr<CommandGroup>> m_groups;
};

} // namespace corvane::bridge
