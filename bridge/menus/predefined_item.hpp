/*
 * Defines the fixed set of predefined menu items with their page names and default texts, and the
 * types an item argument is read into. One table ties each kind to its strings; the reader
 * searches it by name and predefined_info searches it by kind, so a new kind needs both an
 * enumerator and a table row.
 */
#pragma once

#include "bridge/command/arg_reader.hpp"
#include "bridge/menus/menu_icon_arg.hpp"
#include "context/support/result.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

enum class PredefinedKind {
    Separator,
    Copy,
    Cut,
    Paste,
    SelectAll,
    Undo,
    Redo,
    Minimize,
    Fullscreen,
    Hide,
    HideOthers,
    ShowAll,
    CloseWindow,
    Quit,
    Services,
    BringAllToFront,
    About,
};

// A predefined item's name as pages write it, and the text it shows unless the page gives one.
struct PredefinedInfo {
    PredefinedKind kind;
    std::string_view name;
    // Empty for the separator, which has no default text.
    std::string_view text;
};

// The size is spelled out: one row too many does not compile, but one too few leaves a zeroed row
// whose kind is Separator and whose name is empty, and the search by name would then accept "".
inline constexpr std::array<PredefinedInfo, 17> k_predefined_items { {
    { PredefinedKind::Separator, "Separator", "" },
    { PredefinedKind::Copy, "Copy", "Copy" },
    { PredefinedKind::Cut, "Cut", "Cut" },
    { PredefinedKind::Paste, "Paste", "Paste" },
    { PredefinedKind::SelectAll, "SelectAll", "Select All" },
    { PredefinedKind::Undo, "Undo", "Undo" },
    { PredefinedKind::Redo, "Redo", "Redo" },
    { PredefinedKind::Minimize, "Minimize", "Minimize" },
    { PredefinedKind::Fullscreen, "Fullscreen", "Toggle Full Screen" },
    { PredefinedKind::Hide, "Hide", "Hide" },
    { PredefinedKind::HideOthers, "HideOthers", "Hide Others" },
    { PredefinedKind::ShowAll, "ShowAll", "Show All" },
    { PredefinedKind::CloseWindow, "CloseWindow", "Close Window" },
    { PredefinedKind::Quit, "Quit", "Quit" },
    { PredefinedKind::Services, "Services", "Services" },
    { PredefinedKind::BringAllToFront, "BringAllToFront", "Bring All to Front" },
    { PredefinedKind::About, "About", "About" },
} };

// The reference points into the constant table, so it stays valid for the whole run.
constexpr const PredefinedInfo& predefined_info(PredefinedKind kind)
{
    for (const auto& info : k_predefined_items) {
        if (info.kind == kind)
            return info;
    }
    // Reached only for a kind without a table row; the Separator row stands in, so the caller
    // still gets a valid reference.
    return k_predefined_items.front();
}

// What the About item shows in its dialog; every member optional.
struct AboutRecord {
    std::optional<std::string> name;
    std::optional<std::string> version;
    std::optional<std::string> short_version;
    std::optional<std::vector<std::string>> authors;
    std::optional<std::string> comments;
    std::optional<std::string> copyright;
    std::optional<std::string> license;
    std::optional<std::string> website;
    std::optional<std::string> website_label;
    std::optional<std::string> credits;
    std::optional<IconArg> icon;
};

// The `item` of a predefined item: a name ("Copy"), or { "About": record or null }.
struct PredefinedItem {
    PredefinedKind kind = PredefinedKind::Separator;
    // The reader fills this for About alone, and leaves it empty when About is a bare name.
    std::optional<AboutRecord> about;
};

template <> struct ArgReader<AboutRecord> {
    static Result<AboutRecord> read(const nlohmann::json& value);
};
template <> struct ArgReader<PredefinedItem> {
    static Result<PredefinedItem> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
