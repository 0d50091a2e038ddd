#include "bridge/core/processor/command_key.hpp"

namespace corvane::bridge {

namespace {

constexpr std::string_view k_group_prefix = "plugin:";

} // namespace

CommandKey split_command_key(std::string_view key)
{
    if (!key.starts_with(k_group_prefix))
        return CommandKey {};
    std::string_view rest = key.substr(k_group_prefix.size());
    std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos)
        return CommandKey { CommandKey::Kind::Group, rest, {} };
    std::string_view command = rest.substr(bar + 1);
    command = command.substr(0, command.find('|'));
    return CommandKey { CommandKey::Kind::Group, rest.substr(0, bar), command };
}

} // namespace corvane::bridge
