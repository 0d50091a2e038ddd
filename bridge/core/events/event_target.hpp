#pragma once

#include "bridge/core/command/arg_reader.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace corvane::bridge {

// Whom an event is addressed to, or which events a listener wants: { "kind": "Any" },
// { "kind": "App" }, or a kind with the label of a window or web view.
struct EventTarget {
    enum class Kind { Any, App, AnyLabel, Window, Webview, WebviewWindow };

    Kind kind = Kind::Any;
    std::string label; // empty for Any and App

    static EventTarget any() { return { Kind::Any, {} }; }
    static EventTarget app() { return { Kind::App, {} }; }
    static EventTarget any_label(std::string label) { return { Kind::AnyLabel, std::move(label) }; }
    static EventTarget window(std::string label) { return { Kind::Window, std::move(label) }; }
    static EventTarget webview(std::string label) { return { Kind::Webview, std::move(label) }; }
    static EventTarget webview_window(std::string label) { return { Kind::WebviewWindow, std::move(label) }; }

    // Whether this kind carries a label.
    static bool is_labelled(Kind kind) { return kind != Kind::Any && kind != Kind::App; }

    friend bool operator==(const EventTarget&, const EventTarget&) = default;
};

// The target as the page writes it: {"kind":"Window","label":"main"}.
nlohmann::ordered_json to_json(const EventTarget& target);

template <> struct ArgReader<EventTarget> {
    static Result<EventTarget> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
