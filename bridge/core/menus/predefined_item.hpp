#pragma once

#include "bridge/core/command/arg_reader.hpp"
#include "bridge/core/menus/menu_icon_arg.hpp"
#include "context/support/result.hpp"
#include "host/menu/predefined_kind.hpp"

#include <optional>

namespace corvane::bridge {

// What a page writes for the About item's dialog, its logo as the page gave it.
using AboutRecord = host::AboutFields<IconArg>;

// The `item` of a predefined item: a name ("Copy"), or { "About": record or null }.
struct PredefinedItem {
    host::PredefinedKind kind = host::PredefinedKind::Separator;
    std::optional<AboutRecord> about;
};

template <> struct ArgReader<AboutRecord> {
    static Result<AboutRecord> read(const nlohmann::json& value);
};
template <> struct ArgReader<PredefinedItem> {
    static Result<PredefinedItem> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
