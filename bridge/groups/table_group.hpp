#pragma once

#include "bridge/command_group.hpp"
#include "bridge/core/command/command_table.hpp"

namespace corvane::bridge {

// A group whose commands come from its constexpr table: `Derived::k_commands`, a CommandTable of
// Derived. Registration, initialisation and the event hooks stay those of CommandGroup.
template <typename Derived> class TableGroup : public CommandGroup {
public:
    bool knows(std::string_view command) const override
    {
        return find_command(Derived::k_commands, command) != nullptr;
    }

    ArgumentForm argument_form(std::string_view command) const override
    {
        const auto* entry = find_command(Derived::k_commands, command);
        return entry ? entry->arguments : ArgumentForm::Tree;
    }

    void run(CommandCall call, CommandResponder responder) override
    {
        const auto* entry = find_command(Derived::k_commands, call.command);
        if (!entry) {
            CommandGroup::run(std::move(call), std::move(responder));
            return;
        }
        entry->run(static_cast<Derived&>(*this), std::move(call), std::move(responder));
    }
};

} // namespace corvane::bridge
