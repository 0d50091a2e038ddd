#include "host/menu/shell_icon_item.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/menu/mnemonic_text.hpp"

namespace corvane::host {

namespace {
// Both sides are scaled to this many pixels, so a 32 by 16 icon is squeezed to a square.
constexpr int k_icon_size = 16;
}

GtkWidget* menu_icon_image(const context::RgbaImage& icon)
{
    if (icon.width == 0 || icon.height == 0 || icon.rgba.size() < std::size_t(icon.width) * icon.height * 4)
        return nullptr;
    auto bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
    auto pixbuf = context::GObjectPtr<GdkPixbuf>::adopt(gdk_pixbuf_new_from_bytes(
        bytes, GDK_COLORSPACE_RGB, TRUE, 8, int(icon.width), int(icon.height), int(icon.width) * 4));
    g_bytes_unref(bytes);
    auto scaled = context::GObjectPtr<GdkPixbuf>::adopt(
        gdk_pixbuf_scale_simple(pixbuf.get(), k_icon_size, k_icon_size, GDK_INTERP_BILINEAR));
    return gtk_image_new_from_pixbuf(scaled.get());
}

ShellIconItem::ShellIconItem(std::optional<std::string> id, std::string text, MenuEntryState state,
    std::optional<context::RgbaImage> icon, std::optional<MenuAccelerator> accelerator)
    : MenuEntry(std::move(id), std::move(text), state)
    , m_icon(std::move(icon))
    , m_accelerator(accelerator)
{
}

Result<std::shared_ptr<ShellIconItem>> ShellIconItem::create(std::optional<std::string> id, std::string text,
    MenuEntryState state, std::optional<context::RgbaImage> icon, std::optional<MenuAccelerator> accelerator)
{
    CORVANE_CHECK(check_accelerator(accelerator, text));
    return std::shared_ptr<ShellIconItem>(
        new ShellIconItem(std::move(id), std::move(text), state, std::move(icon), accelerator));
}

Result<void> ShellIconItem::set_accelerator(std::optional<MenuAccelerator> accelerator)
{
    CORVANE_CHECK(check_accelerator(accelerator, text()));
    m_accelerator = accelerator;
    return {};
}

GtkWidget* ShellIconItem::build_gtk_item(GtkAccelGroup* accel_group) const
{
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    if (GtkWidget* image = m_icon ? menu_icon_image(*m_icon) : nullptr)
        gtk_box_pack_start(GTK_BOX(box), image, FALSE, FALSE, 0);
    GtkWidget* label = gtk_accel_label_new(to_gtk_mnemonic(text()).c_str());
    // Without this the "_" from the mnemonic conversion would be shown as text.
    gtk_label_set_use_underline(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
    // The menu code shows only the item itself, so its contents must be made visible here.
    gtk_widget_show_all(box);

    GtkWidget* item = gtk_menu_item_new();
    gtk_container_add(GTK_CONTAINER(item), box);
    // The label is not the item, so it must be told whose shortcut to display.
    gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(label), item);
    gtk_widget_set_sensitive(item, is_enabled());
    add_item_accelerator(item, accel_group, m_accelerator);
    connect_item_activation(item, id());
    return item;
}

} // namespace corvane::host
