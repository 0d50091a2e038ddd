#pragma once

#include "host/menu/menu_entry.hpp"
#include "host/menu/menu_icon.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// What a predefined item does, in the order pages list them.
enum class PredefinedAction {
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
inline constexpr std::size_t k_predefined_action_count = 17;

// The About item's dialog contents.
struct AboutInfo {
    std::optional<std::string> name;
    std::optional<std::string> version;
    std::optional<std::string> short_version;
    std::vector<std::string> authors;
    std::optional<std::string> comments;
    std::optional<std::string> copyright;
    std::optional<std::string> license;
    std::optional<std::string> website;
    std::optional<std::string> website_label;
    std::optional<std::string> credits;
    std::optional<MenuIcon> icon;
};

// An item whose action the shell provides: editing commands on the focused widget of its window
// (a web view runs WebKit's editing command), window actions, the About dialog. Hide others,
// show all, services and bring-all-to-front have no counterpart on this desktop and do nothing.
// Its activation is not reported to the menu-activation hook.
class ShellPredefinedItem final : public MenuEntry {
public:
    static std::shared_ptr<ShellPredefinedItem> create(
        PredefinedAction action, std::string text, std::optional<AboutInfo> about = std::nullopt);

    PredefinedAction action() const { return m_action; }
    const std::optional<AboutInfo>& about() const { return m_about; }

    GtkWidget* build_gtk_item(GtkAccelGroup* accel_group) const override;

private:
    ShellPredefinedItem(PredefinedAction action, std::string text, std::optional<AboutInfo> about);

    PredefinedAction m_action;
    std::optional<AboutInfo> m_about;
};

} // namespace corvane::host
