#pragma once

#include "host/loop/loop_queue.hpp"

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>

namespace corvane::host {

class HostWindow;

struct WindowEventOptions {
    bool transparent = false;
    bool fullscreen = false;
};

// Connects the close handling alone: delete-event posts a close request (and keeps GTK from
// destroying the window on its own), destroy posts Destroyed. Done when the window is built, so no
// close request can slip past the loop before the rest of the wiring is in place. UI thread.
void wire_close_events(GtkWindow* window, std::uint32_t native_id, LoopProxy loop);

// Connects the window's GTK signals to the event loop: close requests, destruction, moves and
// resizes (physical pixels), focus and scale changes are posted as WindowEvents for `native_id`,
// redraws as redraw requests. Pointer, wheel and key input posts nothing: nothing consumes it.
// delete-event only posts the close request, so GTK never destroys the window on its own. Includes
// wire_close_events when that has not run yet. UI thread.
void wire_window_events(
    GtkWindow* window, std::uint32_t native_id, LoopProxy loop, WindowEventOptions options);

// Keeps `record`'s snapshot current: position and size from configure-event, the maximized,
// minimized and fullscreen state from window-state-event, the scale factor from its notification.
void connect_bookkeeping(GtkWindow* window, std::weak_ptr<HostWindow> record);

} // namespace corvane::host
