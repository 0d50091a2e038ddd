#pragma once

#include "context/support/glib_ptr.hpp"

#include <gio/gio.h>

namespace corvane::testing {

// Stands in for the desktop's settings portal on a session bus: owns the portal's name and emits
// its SettingChanged signal. It answers no method: a Read of the colour scheme gets D-Bus's
// unknown-method error at once, as from a portal without the setting.
class FakeDesktopPortal {
public:
    // Connects to the bus at `bus_address` and takes the portal's name; false when either fails
    // (another owner already has the name).
    bool start(const char* bus_address);
    // Emits SettingChanged(name_space, key, <uint32 value>) and flushes it onto the bus.
    void emit(const char* name_space, const char* key, guint32 value);
    // The colour scheme's change as the desktop sends it: 1 is dark, anything else light.
    void emit_color_scheme(guint32 value) { emit("org.freedesktop.appearance", "color-scheme", value); }

private:
    context::GObjectPtr<GDBusConnection> m_connection;
};

} // namespace corvane::testing
