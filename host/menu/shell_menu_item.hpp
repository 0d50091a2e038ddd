#pragma once

#include "context/support/result.hpp"
#include "host/menu/menu_entry.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>

namespace corvane::host {

// A keyboard shortcut that activates an item, in GTK's terms.
struct MenuAccelerator {
    guint key = 0;
    GdkModifierType modifiers = GdkModifierType(0);
    friend bool operator==(const MenuAccelerator&, const MenuAccelerator&) = default;
};

// A plain text entry. Activating its GTK item hands a MenuActivation with the item's id to the
// process-wide menu-activation hook.
class ShellMenuItem final : public MenuEntry {
public:
    // Fails when the accelerator is not one GTK accepts.
    static Result<std::shared_ptr<ShellMenuItem>> create(std::optional<std::string> id, std::string text,
        MenuEntryState state, std::optional<MenuAccelerator> accelerator = std::nullopt);

    const std::optional<MenuAccelerator>& accelerator() const { return m_accelerator; }
    // UI thread; fails like create() for an accelerator GTK does not accept.
    Result<void> set_accelerator(std::optional<MenuAccelerator> accelerator);

    GtkWidget* build_gtk_item(GtkAccelGroup* accel_group) const override;

private:
    ShellMenuItem(std::optional<std::string> id, std::string text, MenuEntryState state,
        std::optional<MenuAccelerator> accelerator);

    std::optional<MenuAccelerator> m_accelerator;
};

// What every activatable GTK item of a menu does: shows `accelerator` (added to `accel_group`
// for "activate") and hands the activation of `id` to the menu-activation hook.
void add_item_accelerator(
    GtkWidget* item, GtkAccelGroup* accel_group, const std::optional<MenuAccelerator>& accelerator);
void connect_item_activation(GtkWidget* item, const std::string& id);
// Fails for an accelerator GTK does not accept, naming the item's `text`.
Result<void> check_accelerator(const std::optional<MenuAccelerator>& accelerator, std::string_view text);

} // namespace corvane::host
