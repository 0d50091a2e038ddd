#pragma once

#include <string_view>

namespace corvane::bridge {

// A command key split into its parts. "plugin:<group>|<command>[|...]" addresses a command
// group (the command is empty when there is no "|", and pieces after a second "|" are ignored);
// any other key is an application command.
struct CommandKey {
    enum class Kind { Group, Application };

    Kind kind = Kind::Application;
    std::string_view group;
    std::string_view command;
};

CommandKey split_command_key(std::string_view key);

} // namespace corvane::bridge
