#pragma once

#include "context/support/rgba_image.hpp"
#include "host/menu/menu_entry.hpp"
#include "host/menu/predefined_kind.hpp"

#include <memory>
#include <optional>
#include <string>

namespace corvane::host {

// The About dialog's contents, its logo as pixels.
using AboutInfo = AboutFields<context::RgbaImage>;

// An item whose action the shell provides: editing commands on the focused widget of its window
// (a web view runs WebKit's editing command), window actions, the About dialog. Hide others,
// show all, services and bring-all-to-front have no counterpart on this desktop and do nothing.
// Its activation is not reported to the menu-activation hook.
class ShellPredefinedItem final : public MenuEntry {
public:
    static std::shared_ptr<ShellPredefinedItem> create(
        PredefinedKind kind, std::string text, std::optional<AboutInfo> about = std::nullopt);

    PredefinedKind kind() const { return m_kind; }
    const std::optional<AboutInfo>& about() const { return m_about; }

    GtkWidget* build_gtk_item(GtkAccelGroup* accel_group) const override;

private:
    ShellPredefinedItem(PredefinedKind kind, std::string text, std::optional<AboutInfo> about);

    PredefinedKind m_kind;
    std::optional<AboutInfo> m_about;
};

} // namespace corvane::host
