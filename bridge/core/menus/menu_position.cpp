/*
 * Reads a position object whose single key names the unit and whose value holds x and y. The key
 * selects the number type that read_point parses, and both coordinates end up as doubles.
 */
#include "bridge/core/menus/menu_position.hpp"

#include "bridge/core/menus/json_fields.hpp"

namespace corvane::bridge {

namespace {

// Number sets what a coordinate may be. The conversion to double loses nothing, as a double holds
// every 32-bit integer exactly.
template <typename Number>
Result<MenuPosition> read_point(MenuPosition::Unit unit, const nlohmann::json& point)
{
    if (!point.is_object())
        return Error(invalid_type(point, "struct Position"));
    auto x = CORVANE_TRY(required_field<Number>(point, "x"));
    auto y = CORVANE_TRY(required_field<Number>(point, "y"));
    return MenuPosition { unit, static_cast<double>(x), static_cast<double>(y) };
}

} // namespace

Result<MenuPosition> ArgReader<MenuPosition>::read(const nlohmann::json& value)
{
    // The size must be checked before only_member, which takes the first member without looking
    // whether there is one.
    if (!value.is_object() || value.size() != 1)
        return Error(invalid_type(value, "enum Position"));
    const auto [unit, point] = only_member(value);
    if (unit == "Physical")
        return read_point<std::int32_t>(MenuPosition::Unit::Physical, point);
    if (unit == "Logical")
        return read_point<double>(MenuPosition::Unit::Logical, point);
    return Error("unknown variant `" + unit + "`, expected `Physical` or `Logical`");
}

} // namespace corvane::bridge
