#pragma once

#include "bridge/core/command/command_args.hpp"
#include "bridge/core/command/command_call.hpp"
#include "bridge/core/resources/resource_registry.hpp"
#include "bridge/core/resources/resource_tables.hpp"
#include "bridge/groups/menu_channels.hpp"
#include "host/shell_manager.hpp"

#include <memory>

namespace corvane::bridge {

// What the menu group's commands share: the shell, the pages' resource tables and the menus'
// channels to their pages.
struct MenuGroupState {
    std::weak_ptr<host::ShellManager> manager;
    std::shared_ptr<ResourceTables> tables;
    std::shared_ptr<MenuChannels> channels;
};

// One menu command at work on the UI thread: the group's state, the call, the calling web view's
// registry and the call's arguments.
struct MenuCall {
    MenuGroupState& state;
    const CommandCall& call;
    ResourceRegistry& registry;
    CommandArgs args;
};

} // namespace corvane::bridge
