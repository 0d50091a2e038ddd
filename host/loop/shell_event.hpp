#pragma once

#include "host/loop/loop_event.hpp"

#include <optional>
#include <string>
#include <variant>

namespace corvane::host {

// What the event loop hands to the shell: its own processing, then every command group's event
// hook, then the application callback see each one.

struct LoopResumed { };
struct ShellReady { };
struct QueueDrained { };

// A window event of a registered window. For a close request, `veto` is set by whoever asks to
// hold the window open; the close procedure grants one such hold, not a second one in a row.
struct WindowNotice {
    std::string label;
    WindowEventKind kind;
    bool* veto = nullptr;
};

struct WebviewNotice {
    std::string label;
    WebviewEventKind kind;
};

struct MenuActivated {
    MenuActivation activation;
};

struct ExitPending {
    std::optional<int> code;
};

struct ShellExit {
    int code;
};

using ShellEvent = std::variant<LoopResumed, ShellReady, WindowNotice, WebviewNotice, QueueDrained,
    MenuActivated, ExitPending, ShellExit>;

} // namespace corvane::host
