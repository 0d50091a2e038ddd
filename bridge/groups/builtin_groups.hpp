#pragma once

#include "bridge/command_group.hpp"
#include "bridge/core/protocol/channel_data_queue.hpp"
#include "bridge/page_state.hpp"
#include "context/config/shell_env.hpp"

#include <memory>
#include <vector>

namespace corvane::bridge {

// The built-in groups, in the fixed order start-up registers them, each handed what it uses: the
// path group the start-up environment, the resources, image and menu groups the pages' resource
// tables, the menu group the channel queue. Each group names itself (`CommandGroup::name`).
std::vector<std::unique_ptr<CommandGroup>> builtin_groups(
    const context::ShellEnv& env, const PageState& pages);
// The channel group, registered after them, fetching from `queue` (the shell's shared one).
std::unique_ptr<CommandGroup> channel_group(std::shared_ptr<ChannelDataQueue> queue);

} // namespace corvane::bridge
