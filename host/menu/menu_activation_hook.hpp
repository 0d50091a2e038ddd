#pragma once

#include "host/loop/loop_event.hpp"

#include <functional>

namespace corvane::host {

// Receives every menu activation in the process. Start-up installs one that pushes the
// activation onto the event loop's queue; it may be called from any thread.
using MenuActivationHook = std::function<void(MenuActivation)>;

// Replaces the process-wide hook (an empty function removes it).
void set_menu_activation_hook(MenuActivationHook hook);

// Hands `activation` to the installed hook; dropped when none is installed.
void emit_menu_activation(MenuActivation activation);

} // namespace corvane::host
