#pragma once

#include "context/support/result.hpp"
#include "host/menu/menu_entry.hpp"
#include "host/menu/shell_menu_item.hpp"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace corvane::host {

// An item with a check mark. The user toggling it changes its state; activation reaches the
// menu-activation hook like a plain item's.
class ShellCheckItem final : public MenuEntry {
public:
    static Result<std::shared_ptr<ShellCheckItem>> create(std::optional<std::string> id, std::string text,
        MenuEntryState state, bool checked, std::optional<MenuAccelerator> accelerator = std::nullopt);

    bool is_checked() const { return m_checked->load(); }
    void set_checked(bool checked) { m_checked->store(checked); }
    const std::optional<MenuAccelerator>& accelerator() const { return m_accelerator; }
    Result<void> set_accelerator(std::optional<MenuAccelerator> accelerator);

    GtkWidget* build_gtk_item(GtkAccelGroup* accel_group) const override;

private:
    ShellCheckItem(std::optional<std::string> id, std::string text, MenuEntryState state, bool checked,
        std::optional<MenuAccelerator> accelerator);

    // Shared with the GTK items' "toggled" handlers, which may outlive this entry.
    std::shared_ptr<std::atomic<bool>> m_checked;
    std::optional<MenuAccelerator> m_accelerator;
};

} // namespace corvane::host
