#include "host/menu/menu_popup.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/menu/shell_menu.hpp"
#include "host/menu/shell_submenu.hpp"
#include "host/window/host_window.hpp"

#include <gtk/gtk.h>

#include <memory>

namespace corvane::host {

namespace {

constexpr const char* k_not_shown = "runtime error: window not found";

void on_popup_deactivate(GtkMenuShell* menu, gpointer)
{
    // After the activated item has run: GTK activates it once the menu has closed.
    auto held = std::make_shared<context::GObjectPtr<GtkMenuShell>>(
        context::GObjectPtr<GtkMenuShell>::retain(menu));
    ui::run_later([held] { gtk_widget_destroy(GTK_WIDGET(held->get())); }, ui::Priority::Idle);
}

// The realized native window a menu of `window` can open over.
Result<GdkWindow*> popup_parent(const HostWindow& window)
{
    GtkWindow* native_window = window.gtk_window();
    GdkWindow* native = native_window ? gtk_widget_get_window(GTK_WIDGET(native_window)) : nullptr;
    if (!native)
        return Error(k_not_shown);
    return native;
}

// Pops `menu` (a new, floating GtkMenu) up over `window`, whose realized native window is `native`.
void show_popup(const HostWindow& window, GdkWindow* native, GtkWidget* menu, std::optional<PopupPoint> at)
{
    GtkWidget* window_widget = GTK_WIDGET(window.gtk_window());
    gtk_menu_attach_to_widget(GTK_MENU(menu), window_widget, nullptr);
    g_signal_connect(menu, "deactivate", G_CALLBACK(guarded<on_popup_deactivate>), nullptr);
    GdkRectangle rect { 0, 0, 1, 1 };
    if (at) {
        double scale = at->physical ? gtk_widget_get_scale_factor(window_widget) : 1;
        rect.x = int(at->x / scale);
        rect.y = int(at->y / scale);
    } else {
        // The page asks long after its click, so GTK has no trigger event to find the pointer by
        // (gtk_menu_popup_at_pointer would refuse); read the pointer's place in the window instead.
        GdkDevice* pointer
            = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(native)));
        gdk_window_get_device_position(native, pointer, &rect.x, &rect.y, nullptr);
    }
    gtk_menu_popup_at_rect(
        GTK_MENU(menu), native, &rect, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
}

} // namespace

Result<void> popup_menu(const HostWindow& window, ShellMenu& menu, std::optional<PopupPoint> at)
{
    GdkWindow* native = CORVANE_TRY(popup_parent(window));
    show_popup(window, native, menu.build_gtk_menu(), at);
    return {};
}

Result<void> popup_menu(const HostWindow& window, const ShellSubmenu& submenu, std::optional<PopupPoint> at)
{
    GdkWindow* native = CORVANE_TRY(popup_parent(window));
    GtkWidget* menu = gtk_menu_new();
    for (const auto& entry : submenu.entries()) {
        GtkWidget* item = entry->build_gtk_item(nullptr);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
        gtk_widget_show(item);
    }
    show_popup(window, native, menu, at);
    return {};
}

} // namespace corvane::host
