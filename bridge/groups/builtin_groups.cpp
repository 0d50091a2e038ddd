#include "bridge/groups/builtin_groups.hpp"

#include "bridge/groups/menu_group.hpp"
#include "bridge/groups/named_group.hpp"

namespace corvane::bridge {

std::vector<std::unique_ptr<CommandGroup>> builtin_groups()
{
    std::vector<std::unique_ptr<CommandGroup>> groups;
    for (std::string_view name : k_builtin_group_names) {
        if (name == "menu")
            groups.push_back(std::make_unique<MenuGroup>());
        else
            groups.push_back(std::make_unique<NamedGroup>(name));
    }
    return groups;
}

std::unique_ptr<CommandGroup> channel_group()
{
    return std::make_unique<NamedGroup>(k_channel_group_name);
}

} // namespace corvane::bridge
