#pragma once

#include "context/support/result.hpp"
#include "context/support/rgba_image.hpp"
#include "host/menu/menu_entry.hpp"
#include "host/menu/shell_menu_item.hpp"

#include <memory>
#include <optional>
#include <string>

namespace corvane::host {

// A text item with an image before its text.
class ShellIconItem final : public MenuEntry {
public:
    static Result<std::shared_ptr<ShellIconItem>> create(std::optional<std::string> id, std::string text,
        MenuEntryState state, std::optional<context::RgbaImage> icon,
        std::optional<MenuAccelerator> accelerator = std::nullopt);

    const std::optional<context::RgbaImage>& icon() const { return m_icon; }
    void set_icon(std::optional<context::RgbaImage> icon) { m_icon = std::move(icon); }
    const std::optional<MenuAccelerator>& accelerator() const { return m_accelerator; }
    Result<void> set_accelerator(std::optional<MenuAccelerator> accelerator);

    GtkWidget* build_gtk_item(GtkAccelGroup* accel_group) const override;

private:
    ShellIconItem(std::optional<std::string> id, std::string text, MenuEntryState state,
        std::optional<context::RgbaImage> icon, std::optional<MenuAccelerator> accelerator);

    std::optional<context::RgbaImage> m_icon;
    std::optional<MenuAccelerator> m_accelerator;
};

// The icon as a GtkImage scaled to menu size; null without pixels.
GtkWidget* menu_icon_image(const context::RgbaImage& icon);

} // namespace corvane::host
