#pragma once

#include "bridge/core/command/arg_reader.hpp"
#include "context/support/result.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace corvane::bridge {

// Members of a JSON object argument, read like the command's own arguments: an absent required
// member fails with "missing field `key`", an absent or null optional one reads as empty.
template <typename T> Result<T> required_field(const nlohmann::json& object, std::string_view key)
{
    auto found = object.find(std::string(key));
    if (found == object.end())
        return Error("missing field `" + std::string(key) + "`");
    return ArgReader<T>::read(*found);
}

// The member of an object of one member (an enum variant with its data, as {"About": {...}}). The
// references point into `object`; items() entries would not do, as they end with the statement
// that makes them.
struct OnlyMember {
    const std::string& key;
    const nlohmann::json& value;
};
inline OnlyMember only_member(const nlohmann::json& object)
{
    auto member = object.begin();
    return { member.key(), member.value() };
}

template <typename T>
Result<std::optional<T>> optional_field(const nlohmann::json& object, std::string_view key)
{
    auto found = object.find(std::string(key));
    if (found == object.end())
        return std::optional<T>();
    return ArgReader<std::optional<T>>::read(*found);
}

} // namespace corvane::bridge
