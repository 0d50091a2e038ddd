#pragma once

#include "context/config/theme.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane::host {

// What producers put on the event loop's queue. The loop (app/event_loop) turns these into
// ShellEvents for the shell, one per step.

enum class StartCause { Init, Poll, WaitCancelled };
struct StartNotice {
    StartCause cause;
};

struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const PhysicalSize&, const PhysicalSize&) = default;
};
struct PhysicalPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PhysicalPosition&, const PhysicalPosition&) = default;
};

// A native window's event. `native_id` is the GtkApplicationWindow id; the reserved id
// k_no_window (all 32 bits set) belongs to no one window: a theme change with it is the desktop's,
// and the dispatcher hands it to every window.
constexpr std::uint32_t k_no_window = 0xFFFFFFFFu;

struct CloseRequested { };
struct Destroyed { };
struct Resized {
    PhysicalSize size;
};
struct Moved {
    PhysicalPosition position;
};
struct FocusChanged {
    bool focused;
};
struct ScaleFactorChanged {
    double scale_factor;
    PhysicalSize size;
};
struct ThemeChanged {
    context::Theme theme;
};

// Each kind has a consumer: the close procedure, or the page event it becomes. Pointer, keyboard
// and wheel input make no window event, since nothing would consume it.
using WindowEventKind
    = std::variant<CloseRequested, Destroyed, Resized, Moved, FocusChanged, ScaleFactorChanged, ThemeChanged>;

struct WindowEvent {
    std::uint32_t native_id;
    WindowEventKind kind;
};

// File drags over a web view (reported by the drop tracker of host/policies/file_drop_tracker).
struct DragPosition {
    double x = 0;
    double y = 0;
};
struct DragEnter {
    std::vector<std::string> paths;
    DragPosition position;
};
struct DragOver {
    DragPosition position;
};
struct DragDrop {
    std::vector<std::string> paths;
    DragPosition position;
};
struct DragLeave { };
using WebviewEventKind = std::variant<DragEnter, DragOver, DragDrop, DragLeave>;

struct WebviewEvent {
    std::string webview_label;
    std::string window_label;
    WebviewEventKind kind;
};

// The id of an activated menu item.
struct MenuActivation {
    std::string id;
};

// A window, web view or menu operation for the UI thread, queued by ui::run_in_loop_order
// (host/loop/ui_tasks.hpp); the loop runs it in its turn.
struct UiTask {
    std::function<void()> run;
};

// Window-group requests; always queued, even from the UI thread, so the loop runs the close procedure.
struct CloseWindowRequest {
    std::string label;
};
struct DestroyWindowRequest {
    std::string label;
};

// A page's answer when the customer closes its window (HostWebView::ask_to_close): it has put
// WebKit's leave-page question to the customer, or it agrees to close.
enum class CloseAnswer { QuestionShown, Agreed };
struct PageCloseAnswer {
    std::string webview_label;
    std::string window_label;
    CloseAnswer answer;
};

// Raw X11 input-device events; the shell ignores them.
struct DeviceEvent { };

using LoopEvent = std::variant<StartNotice, WindowEvent, WebviewEvent, MenuActivation, UiTask,
    CloseWindowRequest, DestroyWindowRequest, PageCloseAnswer, DeviceEvent>;

} // namespace corvane::host
