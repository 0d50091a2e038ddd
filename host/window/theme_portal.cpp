/*
 * Reads the desktop's light or dark preference over D-Bus and passes such a preference on to GTK.
 * read fetches the portal's reply and hands the value in it to theme_from_value, which settles on
 * dark or light; apply takes a theme and writes it to the default GtkSettings. read and apply do
 * not call each other, so the caller joins them.
 */
#include "host/window/theme_portal.hpp"

#include "context/support/glib_ptr.hpp"

#include <gio/gio.h>
#include <gtk/gtk.h>

namespace corvane::host::theme_portal {

context::Theme theme_from_value(GVariant* value)
{
    context::GVariantPtr inner(value ? g_variant_ref(value) : nullptr);
    // g_variant_get_variant returns a new reference and runs before reset drops the outer one, so
    // the inner value outlives its wrapper.
    while (inner && g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_VARIANT))
        inner.reset(g_variant_get_variant(inner.get()));
    if (inner && g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_UINT32)
        && g_variant_get_uint32(inner.get()) == 1)
        return context::Theme::Dark;
    return context::Theme::Light;
}

std::optional<context::Theme> read(GDBusConnection* bus)
{
    context::GObjectPtr<GDBusConnection> session;
    if (!bus) {
        session = context::GObjectPtr<GDBusConnection>::adopt(
            g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
        if (!session)
            return std::nullopt;
        bus = session.get();
    }
    // The "(v)" reply type makes a differently shaped answer come back as null, so child 0 below
    // is sure to exist.
    context::GVariantPtr reply(g_dbus_connection_call_sync(bus, k_bus_name, k_object_path, k_interface,
        "Read", g_variant_new("(ss)", k_namespace, k_key), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
        k_timeout_ms, nullptr, nullptr));
    if (!reply)
        return std::nullopt;
    context::GVariantPtr value(g_variant_get_child_value(reply.get(), 0));
    return theme_from_value(value.get());
}

void apply(context::Theme theme)
{
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings)
        return;
    // Every set of the property reloads the whole theme, even to the value it has (over 20 ms at
    // start-up, before the first window can map), so only a change is set.
    const gboolean dark = theme == context::Theme::Dark ? TRUE : FALSE;
    gboolean current = FALSE;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &current, nullptr);
    if (current != dark)
        g_object_set(settings, "gtk-application-prefer-dark-theme", dark, nullptr);
}

} // namespace corvane::host::theme_portal
