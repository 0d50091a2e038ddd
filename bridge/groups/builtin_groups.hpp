#pragma once

#include "bridge/command_group.hpp"
#include "bridge/page_state.hpp"
#include "bridge/protocol/channel_data_queue.hpp"
#include "context/config/shell_env.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// The built-in groups registered at start-up, in their fixed order. The channel group comes
// separately, after them.
inline constexpr std::array<std::string_view, 8> k_builtin_group_names
    = { "path", "event", "window", "webview", "app", "resources", "image", "menu" };
inline constexpr std::string_view k_channel_group_name = "__SHELL_CHANNEL__";

// The built-in groups, each handed what it uses: the path group the start-up environment, the
// resources, image and menu groups the pages' resource tables, the menu group the channel queue.
std::vector<std::unique_ptr<CommandGroup>> builtin_groups(
    const context::ShellEnv& env, const PageState& pages);
// The channel group, fetching from `queue` (the shell's shared one).
std::unique_ptr<CommandGroup> channel_group(std::shared_ptr<ChannelDataQueue> queue);

} // namespace corvane::bridge
