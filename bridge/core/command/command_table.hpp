#pragma once

#include "bridge/core/command/argument_form.hpp"
#include "bridge/core/command/command_call.hpp"
#include "bridge/core/command/command_responder.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace corvane::bridge {

// One page-callable command of a group: its name, the function that runs it and the form its JSON
// arguments take. A handler owns the responder and answers it once, at once or later from any
// thread.
template <typename Group> struct CommandEntry {
    std::string_view name;
    void (*run)(Group& group, CommandCall call, CommandResponder responder);
    ArgumentForm arguments = ArgumentForm::Tree;
};

// A group's commands, declared in one constexpr table.
template <typename Group, std::size_t Count> using CommandTable = std::array<CommandEntry<Group>, Count>;

template <typename Group, std::size_t Count>
constexpr const CommandEntry<Group>* find_command(
    const CommandTable<Group, Count>& table, std::string_view name)
{
    auto found
        = std::find_if(table.begin(), table.end(), [name](const auto& entry) { return entry.name == name; });
    return found == table.end() ? nullptr : &*found;
}

} // namespace corvane::bridge
