#pragma once

#include "context/support/result.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Xlib stays out of this header: its macros (None, Bool, Status...) collide with test code.
struct _XDisplay;

namespace corvane::testing {

using XWindowId = unsigned long;

struct WindowGeometry {
    int x = 0; // relative to the root window
    int y = 0;
    unsigned width = 0; // the client area: without any window-manager frame
    unsigned height = 0;
};

// WM_NORMAL_HINTS: each field is present only when the window sets that hint.
struct SizeHints {
    std::optional<int> min_width, min_height;
    std::optional<int> max_width, max_height;
};

// WM_CLASS: the instance name and the class name (ICCCM).
struct WindowClass {
    std::string instance;
    std::string class_name;
};

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Screenshot {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgb; // rows top to bottom, three bytes a pixel

    [[nodiscard]] Rgb pixel(unsigned x, unsigned y) const;
    Result<void> save_png(const std::filesystem::path& file) const;
};

// A connection of the test's own to the X display (DISPLAY) on which the shell runs, for looking at
// and driving the shell's windows the way a window manager or a user would. X errors about windows
// that vanished meanwhile are swallowed: the calls then report failure instead.
class X11Display {
public:
    static Result<std::unique_ptr<X11Display>> open();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Mapped, managed top-level windows whose _NET_WM_PID is `pid` (GDK sets it on its toplevels).
    std::vector<XWindowId> windows_of(pid_t pid);
    // Popup windows of the process on the screen (override-redirect: menus it has opened, tooltips).
    std::vector<XWindowId> popups_of(pid_t pid);
    // Mapped, managed top-level windows of any process with this title (a shell some other program
    // started, such as WebKitWebDriver).
    std::vector<XWindowId> windows_titled(std::string_view title);
    // Waits for the process's first such window, up to `bound`.
    std::optional<XWindowId> wait_for_window(pid_t pid, std::chrono::milliseconds bound);

    std::optional<WindowGeometry> geometry(XWindowId window);
    std::optional<SizeHints> size_hints(XWindowId window);
    // _NET_WM_NAME (UTF-8), else WM_NAME.
    std::string title(XWindowId window);
    std::optional<WindowClass> window_class(XWindowId window);
    // _GTK_APPLICATION_ID: the id of the GtkApplication the window belongs to, as desktops read it
    // to find the window's desktop entry; empty when the window has none.
    std::string application_id(XWindowId window);
    // The window that has the input focus (XGetInputFocus), 0 when it is none or the pointer root.
    XWindowId input_focus();
    // Takes the input focus from every window, as when the customer works in another program's.
    bool focus_nothing();
    // _NET_WM_ICON as 32-bit cardinals: width, height, then one 0xAARRGGBB value per pixel (for
    // each image the window offers); empty when the window has no icon.
    std::vector<std::uint32_t> icon(XWindowId window);

    // Asks the window to close the way a window manager does: a WM_DELETE_WINDOW client message
    // (ICCCM), which GTK turns into "delete-event". Destroying the X window instead would skip
    // delete-event, and there is no window manager under Xvfb to translate _NET_CLOSE_WINDOW.
    bool request_close(XWindowId window);
    // Gives the window the input focus and types one key combination, e.g. "ctrl+r", "Escape",
    // "ctrl+plus" (keysym names as for XStringToKeysym, "plus" for "+"; ctrl, shift, alt and super
    // are modifiers).
    bool press_keys(XWindowId window, std::string_view combination);
    // Moves the pointer to (x, y) of the window's client area and presses and releases `button`
    // (1 left, 2 middle, 3 right, 8 back, 9 forward).
    bool click(XWindowId window, int x, int y, unsigned button);
    // Resizes the client area as a window manager would on a user's drag (ignoring size hints).
    bool resize(XWindowId window, unsigned width, unsigned height);
    // The window's client area as it is on screen now. The whole window must be on the screen
    // (X cannot read pixels outside it): scripts/test.sh gives Xvfb a 1600 × 1200 screen.
    std::optional<Screenshot> screenshot(XWindowId window);

private:
    explicit X11Display(_XDisplay* display)
        : m_display(display)
    {
    }
    void sync();

    _XDisplay* m_display = nullptr;
};

} // namespace corvane::testing
