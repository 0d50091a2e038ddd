/*
 * Converts single JSON values to C++ argument types without coercing between kinds: a string
 * holding digits is not a number here. Failures come in two wordings, "invalid type" for the wrong
 * kind of value and "invalid value" for an integer outside the target's range. The integer readers
 * share one range-checked template and differ only in the type and the name they expect.
 */
#include "bridge/core/command/arg_reader.hpp"

#include "bridge/core/protocol/json_text.hpp"

#include <cmath>
#include <limits>

namespace corvane::bridge {

namespace {

// Arrays and objects are named by kind alone, so a large argument does not end up in the error
// message.
std::string describe(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "boolean `" + compact_json(value) + "`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "integer `" + compact_json(value) + "`";
    case nlohmann::json::value_t::number_float:
        return "floating point `" + compact_json(value) + "`";
    case nlohmann::json::value_t::string:
        return "string " + compact_json(value);
    case nlohmann::json::value_t::array:
        return "sequence";
    case nlohmann::json::value_t::object:
        return "map";
    default:
        return "value";
    }
}

// The JSON library keeps unsigned and signed integers apart, so each has its own range check. For
// u8, 300 exceeds 255 and gives "invalid value"; for u32, -1 is below the minimum of 0. A float
// such as 5.0 matches neither branch and is an "invalid type".
template <typename Integer>
Result<Integer> read_integer(const nlohmann::json& value, std::string_view expected)
{
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()))
            return Error("invalid value: " + describe(value) + ", expected " + std::string(expected));
        return static_cast<Integer>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        // The test for a positive number must precede the unsigned cast: -5 would turn into a huge
        // value there and be refused for i32.
        if (number < static_cast<std::int64_t>(std::numeric_limits<Integer>::min())
            || (number > 0
                && static_cast<std::uint64_t>(number)
                    > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())))
            return Error("invalid value: " + describe(value) + ", expected " + std::string(expected));
        return static_cast<Integer>(number);
    }
    return Error(invalid_type(value, expected));
}

} // namespace

std::string invalid_type(const nlohmann::json& value, std::string_view expected)
{
    return "invalid type: " + describe(value) + ", expected " + std::string(expected);
}

Result<std::string> ArgReader<std::string>::read(const nlohmann::json& value)
{
    if (!value.is_string())
        return Error(invalid_type(value, "a string"));
    return value.get<std::string>();
}

Result<bool> ArgReader<bool>::read(const nlohmann::json& value)
{
    if (!value.is_boolean())
        return Error(invalid_type(value, "a boolean"));
    return value.get<bool>();
}

// Integers are accepted too and converted; beyond 2^53 a double can no longer hold every one
// exactly.
Result<double> ArgReader<double>::read(const nlohmann::json& value)
{
    if (!value.is_number())
        return Error(invalid_type(value, "f64"));
    return value.get<double>();
}

Result<std::uint8_t> ArgReader<std::uint8_t>::read(const nlohmann::json& value)
{
    return read_integer<std::uint8_t>(value, "u8");
}

Result<std::uint32_t> ArgReader<std::uint32_t>::read(const nlohmann::json& value)
{
    return read_integer<std::uint32_t>(value, "u32");
}

Result<std::int32_t> ArgReader<std::int32_t>::read(const nlohmann::json& value)
{
    return read_integer<std::int32_t>(value, "i32");
}

Result<std::uint64_t> ArgReader<std::uint64_t>::read(const nlohmann::json& value)
{
    return read_integer<std::uint64_t>(value, "u64");
}

} // namespace corvane::bridge
