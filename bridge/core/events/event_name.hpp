#pragma once

#include "bridge/core/command/arg_reader.hpp"

#include <string>
#include <string_view>

namespace corvane::bridge {

// What a page is told when an event name has a character outside the allowed set.
inline constexpr std::string_view k_event_name_error
    = "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";

// Whether `name` is made only of letters and digits (of any script), "-", "/", ":" and "_".
// The empty name is allowed. A name is inlined into page scripts, so this check is what keeps
// quotes and backslashes out of them.
bool is_event_name(std::string_view name);

// An event name read from a command's arguments, already checked.
struct EventName {
    std::string text;
};

template <> struct ArgReader<EventName> {
    static Result<EventName> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
