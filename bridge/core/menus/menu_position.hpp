#pragma once

#include "bridge/core/command/arg_reader.hpp"
#include "context/support/result.hpp"

namespace corvane::bridge {

// Where a context menu opens, relative to its window: { "Physical": { "x", "y" } } in device
// pixels (integers) or { "Logical": { "x", "y" } } in logical pixels.
struct MenuPosition {
    enum class Unit { Physical, Logical };
    Unit unit = Unit::Logical;
    double x = 0;
    double y = 0;
    friend bool operator==(const MenuPosition&, const MenuPosition&) = default;
};

template <> struct ArgReader<MenuPosition> {
    static Result<MenuPosition> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
