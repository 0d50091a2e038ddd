#include "bridge/groups/builtin_groups.hpp"

#include "bridge/groups/channel_group.hpp"
#include "bridge/groups/event_group.hpp"
#include "bridge/groups/named_group.hpp"

namespace corvane::bridge {

std::vector<std::unique_ptr<CommandGroup>> builtin_groups()
{
    std::vector<std::unique_ptr<CommandGroup>> groups;
    for (std::string_view name : k_builtin_group_names) {
        if (name == "event")
            groups.push_back(std::make_unique<EventGroup>());
        else
            groups.push_back(std::make_unique<NamedGroup>(name));
    }
    return groups;
}

std::unique_ptr<CommandGroup> channel_group(std::shared_ptr<ChannelDataQueue> queue)
{
    return std::make_unique<ChannelGroup>(std::move(queue));
}

} // namespace corvane::bridge
