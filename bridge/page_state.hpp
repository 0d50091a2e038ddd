#pragma once

#include "bridge/core/protocol/channel_data_queue.hpp"
#include "bridge/core/resources/resource_tables.hpp"

#include <memory>

namespace corvane::bridge {

// What the shell keeps for its pages beyond a single command: the resource registries of their
// images and menus, and the results parked for their channels. Made once at start-up; the command
// groups that use a part are handed it when they are built, the shell's dispatcher drops a gone
// window's registries, and the bridge endpoint parks large answers in the queue.
struct PageState {
    std::shared_ptr<ResourceTables> resources = std::make_shared<ResourceTables>();
    std::shared_ptr<ChannelDataQueue> channel_data = std::make_shared<ChannelDataQueue>();
};

} // namespace corvane::bridge
