#pragma once

#include "host/loop/loop_event.hpp"

#include <optional>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace corvane::host {

// The desktop's colour-scheme preference, as the settings portal publishes it on the session bus.
namespace theme_portal {

inline constexpr const char* k_bus_name = "org.freedesktop.portal.Desktop";
inline constexpr const char* k_object_path = "/org/freedesktop/portal/desktop";
inline constexpr const char* k_interface = "org.freedesktop.portal.Settings";
inline constexpr const char* k_namespace = "org.freedesktop.appearance";
inline constexpr const char* k_key = "color-scheme";
inline constexpr int k_timeout_ms = 5000;

// Interprets a "color-scheme" value: 1 is dark, anything else light. Nested variants (the portal's
// Read wraps the value once more) are unwrapped first.
context::Theme theme_from_value(GVariant* value);

// Asks the portal (blocking, bounded by the 5-second timeout). Nothing when there is no session bus
// or the portal does not answer. `bus` defaults to the session bus.
std::optional<context::Theme> read(GDBusConnection* bus = nullptr);

// Makes GTK prefer the dark or the light variant of its theme. UI thread.
void apply(context::Theme theme);

} // namespace theme_portal

} // namespace corvane::host
