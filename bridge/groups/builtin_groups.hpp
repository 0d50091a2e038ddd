#pragma once

#include "bridge/command_group.hpp"
#include "bridge/protocol/channel_data_queue.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// The built-in groups registered at start-up, in their fixed order. The channel group comes
// separately, after the shared state is in place.
inline constexpr std::array<std::string_view, 8> k_builtin_group_names
    = { "path", "event", "window", "webview", "app", "resources", "image", "menu" };
inline constexpr std::string_view k_channel_group_name = "__SHELL_CHANNEL__";

std::vector<std::unique_ptr<CommandGroup>> builtin_groups();
// The channel group, fetching from `queue` (the shell's shared one).
std::unique_ptr<CommandGroup> channel_group(std::shared_ptr<ChannelDataQueue> queue);

} // namespace corvane::bridge
