#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a predefined menu item is, as pages name it and as the menu model runs it: one vocabulary
// for the bridge's readers and the host's items. Needs no GTK.

namespace corvane::host {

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
    std::string_view text;
};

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

constexpr const PredefinedInfo& predefined_info(PredefinedKind kind)
{
    for (const auto& info : k_predefined_items) {
        if (info.kind == kind)
            return info;
    }
    return k_predefined_items.front();
}

// What the About item's dialog shows; every member optional. `Icon` is how its logo is held: the
// page's reference while the page's description is read, the pixels once they are found.
template <typename Icon> struct AboutFields {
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
    std::optional<Icon> icon;

    // The same fields with the logo held another way.
    template <typename Other> AboutFields<Other> with_icon(std::optional<Other> other) const
    {
        return { name, version, short_version, authors, comments, copyright, license, website, website_label,
            credits, std::move(other) };
    }
};

} // namespace corvane::host
