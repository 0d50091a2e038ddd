/*
 * Converts event targets to and from JSON. One table of kinds and names serves both directions and
 * also supplies the list in the error for an unknown kind. Reading stops at the first fault,
 * checking the kind before the label.
 */
#include "bridge/core/events/event_target.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace corvane::bridge {

namespace {

using Kind = EventTarget::Kind;

struct KindName {
    Kind kind;
    std::string_view name;
};

// Needs a row for each Kind, since name_of dereferences its search result without checking for the
// end. The row order is also the order of names in the error text.
constexpr std::array<KindName, 6> k_kind_names { {
    { Kind::Any, "Any" },
    { Kind::App, "App" },
    { Kind::AnyLabel, "AnyLabel" },
    { Kind::Window, "Window" },
    { Kind::Webview, "Webview" },
    { Kind::WebviewWindow, "WebviewWindow" },
} };

std::string_view name_of(Kind kind)
{
    return std::find_if(k_kind_names.begin(), k_kind_names.end(), [kind](const KindName& entry) {
        return entry.kind == kind;
    })->name;
}

Error unknown_kind(std::string_view name)
{
    std::string message = "unknown variant `" + std::string(name) + "`, expected one of ";
    // Only the first name goes in without a comma before it, so the list begins with Any, then
    // App.
    for (std::size_t i = 0; i < k_kind_names.size(); ++i)
        message += (i ? ", `" : "`") + std::string(k_kind_names[i].name) + "`";
    return Error(message);
}

} // namespace

nlohmann::ordered_json to_json(const EventTarget& target)
{
    // An ordered object keeps the kind ahead of the label in the written text.
    nlohmann::ordered_json json { { "kind", name_of(target.kind) } };
    if (EventTarget::is_labelled(target.kind))
        json["label"] = target.label;
    return json;
}

Result<EventTarget> ArgReader<EventTarget>::read(const nlohmann::json& value)
{
    if (!value.is_object())
        return Error(invalid_type(value, "an event target"));
    auto kind_field = value.find("kind");
    if (kind_field == value.end())
        return Error("missing field `kind`");
    std::string kind_name = CORVANE_TRY(ArgReader<std::string>::read(*kind_field));
    auto known = std::find_if(k_kind_names.begin(), k_kind_names.end(),
        [&](const KindName& entry) { return entry.name == kind_name; });
    if (known == k_kind_names.end())
        return unknown_kind(kind_name);

    EventTarget target { known->kind, {} };
    // A label sent with Any or App is ignored, not refused: kind App with label main gives an App
    // target with an empty label, equal to EventTarget::app().
    if (EventTarget::is_labelled(target.kind)) {
        auto label_field = value.find("label");
        if (label_field == value.end())
            return Error("missing field `label`");
        target.label = CORVANE_TRY(ArgReader<std::string>::read(*label_field));
    }
    return target;
}

} // namespace corvane::bridge
