#include "bridge/groups/builtin_groups.hpp"

#include "bridge/groups/app_group.hpp"
#include "bridge/groups/channel_group.hpp"
#include "bridge/groups/event_group.hpp"
#include "bridge/groups/image_group.hpp"
#include "bridge/groups/menu_group.hpp"
#include "bridge/groups/path_group.hpp"
#include "bridge/groups/resources_group.hpp"
#include "bridge/groups/webview_group.hpp"
#include "bridge/groups/window_group.hpp"

namespace corvane::bridge {

std::vector<std::unique_ptr<CommandGroup>> builtin_groups(
    const context::ShellEnv& env, const PageState& pages)
{
    // In the order of k_builtin_group_names.
    std::vector<std::unique_ptr<CommandGroup>> groups;
    // Nothing here checks this order against the name list, so a new group needs a change in both
    // places.
    groups.push_back(std::make_unique<PathGroup>(env));
    groups.push_back(std::make_unique<EventGroup>());
    groups.push_back(std::make_unique<WindowGroup>());
    groups.push_back(std::make_unique<WebviewGroup>());
    groups.push_back(std::make_unique<AppGroup>());
    groups.push_back(std::make_unique<ResourcesGroup>(pages.resources));
    groups.push_back(std::make_unique<ImageGroup>(pages.resources));
    groups.push_back(std::make_unique<MenuGroup>(pages.resources, pages.channel_data));
    return groups;
}

// The queue must be the one results are parked in, or a fetch finds nothing.
std::unique_ptr<CommandGroup> channel_group(std::shared_ptr<ChannelDataQueue> queue)
{
    return std::make_unique<ChannelGroup>(std::move(queue));
}

} // namespace corvane::bridge
