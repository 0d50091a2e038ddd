#pragma once

#include "host/loop/loop_queue.hpp"

namespace corvane::app {

// Follows the desktop's colour scheme: a thread listens on the session bus for the settings
// portal's "SettingChanged" of "org.freedesktop.appearance" / "color-scheme" and hands each change
// to the UI thread, which sets GTK's dark-theme preference and queues a theme-changed window
// event for the reserved no-window id. Without a session bus nothing is started.
void start_desktop_theme_listener(host::LoopProxy loop);

} // namespace corvane::app
