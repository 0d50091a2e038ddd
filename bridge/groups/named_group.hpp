#pragma once

#include "bridge/command_group.hpp"

#include <string>

namespace corvane::bridge {

// A registered group that answers to its name and has no commands of its own yet; it takes part
// in registration order, initialisation and the event hooks like every group.
class NamedGroup final : public CommandGroup {
public:
    explicit NamedGroup(std::string_view name) : m_name(name) {}
    std::string_view name() const override { return m_name; }

private:
    std::string m_name;
};

}  // namespace corvane::bridge
