/*
 * Finds, inspects and drives another process's windows over a separate X connection, for GUI
 * tests. Window searches walk the tree down from the root, keep windows that carry a process id
 * property, and return ids that the other calls take. Property queries go through one reader that
 * checks type and format, so a missing or mistyped property gives an empty result. Input and close
 * requests end with a sync, so the server has handled them on return, though the target program
 * may not have reacted yet. An id can go stale between calls because the window belongs to someone
 * else.
 */
#include "tests/support/x11_display.hpp"

#include "context/support/glib_ptr.hpp"
#include "tests/support/wait.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <array>
#include <bit>
#include <functional>

namespace corvane::testing {

namespace {

// A window can disappear between two requests (the shell closing, a popup going away).
int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

// Memory that Xlib hands out must go back through XFree, not delete, so the smart pointers here
// carry this deleter.
struct XFreeDeleter {
    void operator()(void* data) const
    {
        if (data)
            XFree(data);
    }
};

// One property of `window` if it has the wanted type and format: its items and their count.
struct PropertyValue {
    std::unique_ptr<unsigned char, XFreeDeleter> data;
    // Counted in items of the property's format, not in bytes.
    unsigned long count = 0;
};

// `max_items` is passed on as Xlib's length limit, which counts 32-bit units whatever the format:
// 4096 allows 16384 bytes of 8-bit text. A longer value comes back cut to that limit.
std::optional<PropertyValue> read_property(
    Display* display, Window window, Atom property, Atom wanted_type, int wanted_format, long max_items)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, max_items, False, wanted_type, &type, &format,
            &count, &remaining, &raw)
        != Success)
        return std::nullopt;
    // Ownership is taken before the type check, so the early return below frees the buffer too.
    PropertyValue value { std::unique_ptr<unsigned char, XFreeDeleter>(raw), count };
    // A property that does not exist is reported as type None and format 0, so this test covers
    // absence as well as a wrong type.
    if (type != wanted_type || format != wanted_format)
        return std::nullopt;
    return value;
}

std::optional<long> cardinal_property(Display* display, Window window, Atom property)
{
    auto value = read_property(display, window, property, XA_CARDINAL, 32, 1);
    if (!value || value->count != 1)
        return std::nullopt;
    // Format-32 items arrive as C longs, eight bytes each on 64-bit Linux, so reading through a
    // 32-bit pointer would be wrong for arrays.
    return *reinterpret_cast<long*>(value->data.get());
}

std::optional<std::string> text_property(Display* display, Window window, Atom property, Atom wanted_type)
{
    auto value = read_property(display, window, property, wanted_type, 8, 4096);
    if (!value)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value->data.get()), value->count);
}

// Top-level windows a window manager manages, or those it never sees (menus, tooltips).
enum class WindowRole { Managed, Popup };

// Mapped top-level client windows (those carrying _NET_WM_PID) of the role that `wanted` accepts.
void collect_windows(Display* display, Window parent, Atom pid_atom, WindowRole role,
    const std::function<bool(Window, long)>& wanted, std::vector<XWindowId>& found)
{
    Window root = 0, parent_of_parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // A parent that vanished since it was listed adds nothing; the search goes on with its
    // siblings.
    if (!XQueryTree(display, parent, &root, &parent_of_parent, &children, &count))
        return;
    std::unique_ptr<Window, XFreeDeleter> owned(children);
    for (unsigned i = 0; i < count; ++i) {
        Window child = children[i];
        auto owner = cardinal_property(display, child, pid_atom);
        if (!owner) {
            // A window manager, if there is one, reparents clients into frames.
            collect_windows(display, child, pid_atom, role, wanted, found);
            continue;
        }
        // A window with a process id is judged here and not searched further, so windows nested
        // inside a client are not reported.
        XWindowAttributes attributes;
        // IsViewable requires the ancestors to be mapped too, so a client inside a hidden frame is
        // left out. `wanted` comes last because it may cost further requests, such as reading the
        // title.
        if (XGetWindowAttributes(display, child, &attributes) && attributes.map_state == IsViewable
            && (attributes.override_redirect != False) == (role == WindowRole::Popup)
            && wanted(child, *owner))
            found.push_back(child);
    }
}

std::vector<XWindowId> windows_of_process(Display* display, pid_t pid, WindowRole role)
{
    std::vector<XWindowId> found;
    Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    collect_windows(
        display, DefaultRootWindow(display), pid_atom, role, [&](Window, long owner) { return owner == pid; },
        found);
    return found;
}

// Scales one colour channel of a pixel to 0..255, whatever its bit width. With mask 0xF800 and
// pixel 0x8410, the shift is 11, the value 16 and the maximum 31, giving 16 * 255 / 31 = 131.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask would otherwise shift by the full word width and divide by zero.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = mask >> shift;
    return static_cast<unsigned>(value * 255 / maximum);
}

// Maps the short modifier names to the left-hand keys and passes other names to Xlib unchanged.
// Matching is case-sensitive, and an unknown name gives NoSymbol.
KeySym keysym_for(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> aliases { {
        { "ctrl", "Control_L" },
        { "control", "Control_L" },
        { "shift", "Shift_L" },
        { "alt", "Alt_L" },
        { "super", "Super_L" },
    } };
    for (const auto& [alias, real] : aliases) {
        if (alias == name)
            return XStringToKeysym(std::string(real).c_str());
    }
    // The copy supplies the terminating null that a string_view into a longer combination lacks.
    return XStringToKeysym(std::string(name).c_str());
}

} // namespace

// `x` must be below `width` and `y` below `height`. In an image 4 pixels wide, pixel (1, 2) starts
// at byte (2 * 4 + 1) * 3 = 27.
Rgb Screenshot::pixel(unsigned x, unsigned y) const
{
    const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb { rgb[offset], rgb[offset + 1], rgb[offset + 2] };
}

Result<void> Screenshot::save_png(const std::filesystem::path& file) const
{
    // The pixbuf borrows `rgb` without copying it, and the null destroy callback leaves the bytes
    // with the screenshot. The row stride is exactly three bytes a pixel, matching the unpadded
    // rows that `screenshot` writes.
    auto pixbuf = context::GObjectPtr<GdkPixbuf>::adopt(
        gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, static_cast<int>(width),
            static_cast<int>(height), static_cast<int>(width * 3), nullptr, nullptr));
    GError* raw_error = nullptr;
    if (!gdk_pixbuf_save(pixbuf.get(), file.c_str(), "png", &raw_error, nullptr)) {
        context::GErrorPtr error(raw_error);
        return Error(std::string("cannot save ") + file.string() + ": " + error->message);
    }
    return {};
}

Result<std::unique_ptr<X11Display>> X11Display::open()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return Error("cannot open the X display (is DISPLAY set? the GUI suite runs under xvfb-run)");
    // Xlib's default handler ends the program on a protocol error. The handler is process-wide, so
    // it also applies to other Xlib connections in the test process.
    XSetErrorHandler(ignore_x_error);
    return std::unique_ptr<X11Display>(new X11Display(display));
}

X11Display::~X11Display()
{
    // `open` constructs an object only around a connection that succeeded, so the pointer is not
    // null here.
    XCloseDisplay(m_display);
}

// Flushes queued requests and waits until the server has processed them; False keeps received
// events in the queue.
void X11Display::sync()
{
    XSync(m_display, False);
}

std::vector<XWindowId> X11Display::windows_of(pid_t pid)
{
    return windows_of_process(m_display, pid, WindowRole::Managed);
}

std::vector<XWindowId> X11Display::popups_of(pid_t pid)
{
    // GDK keeps a few mapped helper windows off the screen (at -100, -100) for selections and
    // drag-and-drop; they are no popup anyone sees.
    auto popups = windows_of_process(m_display, pid, WindowRole::Popup);
    // A 1-pixel helper at -100 ends at -99 and is dropped, while a 300-pixel menu at -100 ends at
    // 200 and stays. The casts to int matter: in unsigned arithmetic a negative position would
    // wrap to a huge number. A popup that has vanished meanwhile has no geometry and is dropped
    // too.
    std::erase_if(popups, [&](XWindowId popup) {
        auto place = geometry(popup);
        return !place || place->x + int(place->width) <= 0 || place->y + int(place->height) <= 0;
    });
    return popups;
}

std::vector<XWindowId> X11Display::windows_titled(std::string_view wanted_title)
{
    std::vector<XWindowId> found;
    Atom pid_atom = XInternAtom(m_display, "_NET_WM_PID", False);
    collect_windows(
        m_display, DefaultRootWindow(m_display), pid_atom, WindowRole::Managed,
        [&](Window window, long) { return title(window) == wanted_title; }, found);
    return found;
}

std::optional<XWindowId> X11Display::wait_for_window(pid_t pid, std::chrono::milliseconds bound)
{
    std::optional<XWindowId> window;
    // The predicate stores what it finds, so the outcome is read from `window`: it stays empty if
    // no poll found one.
    wait_until(
        [&] {
            auto windows = windows_of(pid);
            if (!windows.empty())
                window = windows.front();
            return window.has_value();
        },
        bound);
    return window;
}

std::optional<WindowGeometry> X11Display::geometry(XWindowId window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return std::nullopt;
    int root_x = 0, root_y = 0;
    Window child = 0;
    // The position in `attributes` is relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to root coordinates instead.
    if (!XTranslateCoordinates(
            m_display, window, DefaultRootWindow(m_display), 0, 0, &root_x, &root_y, &child))
        return std::nullopt;
    return WindowGeometry { root_x, root_y, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height) };
}

std::optional<SizeHints> X11Display::size_hints(XWindowId window)
{
    XSizeHints hints {};
    long supplied = 0;
    if (!XGetWMNormalHints(m_display, window, &hints, &supplied))
        return std::nullopt;
    SizeHints result;
    // The size fields mean something only when their flag is set; without it they stay empty
    // rather than reading as 0.
    if (hints.flags & PMinSize) {
        result.min_width = hints.min_width;
        result.min_height = hints.min_height;
    }
    if (hints.flags & PMaxSize) {
        result.max_width = hints.max_width;
        result.max_height = hints.max_height;
    }
    return result;
}

std::string X11Display::title(XWindowId window)
{
    Atom net_wm_name = XInternAtom(m_display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    // The UTF-8 name is preferred; the older property is read only if it is of type STRING, and an
    // untitled window yields "".
    if (auto name = text_property(m_display, window, net_wm_name, utf8))
        return *name;
    return text_property(m_display, window, XA_WM_NAME, XA_STRING).value_or("");
}

std::optional<WindowClass> X11Display::window_class(XWindowId window)
{
    XClassHint hint {};
    if (!XGetClassHint(m_display, window, &hint))
        return std::nullopt;
    // Xlib allocates the two names separately, so each needs its own owner.
    std::unique_ptr<char, XFreeDeleter> instance(hint.res_name);
    std::unique_ptr<char, XFreeDeleter> class_name(hint.res_class);
    return WindowClass { instance ? instance.get() : "", class_name ? class_name.get() : "" };
}

std::string X11Display::application_id(XWindowId window)
{
    Atom application_id = XInternAtom(m_display, "_GTK_APPLICATION_ID", False);
    Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    return text_property(m_display, window, application_id, utf8).value_or("");
}

XWindowId X11Display::input_focus()
{
    Window focus = 0;
    int revert_to = 0;
    XGetInputFocus(m_display, &focus, &revert_to);
    // None is already 0; PointerRoot is a special value and not a window id, so it is folded into
    // 0.
    return focus == PointerRoot ? 0 : focus;
}

bool X11Display::focus_nothing()
{
    XSetInputFocus(m_display, None, RevertToNone, CurrentTime);
    sync();
    // Reads the focus back from the server, because a focus change returns no status of its own.
    return input_focus() == 0;
}

std::vector<std::uint32_t> X11Display::icon(XWindowId window)
{
    constexpr long k_max_items = 1L << 22;
    Atom net_wm_icon = XInternAtom(m_display, "_NET_WM_ICON", False);
    auto value = read_property(m_display, window, net_wm_icon, XA_CARDINAL, 32, k_max_items);
    if (!value)
        return {};
    // Xlib hands format-32 items over as longs, whatever their width.
    const auto* items = reinterpret_cast<const unsigned long*>(value->data.get());
    std::vector<std::uint32_t> cardinals(value->count);
    for (unsigned long index = 0; index < value->count; ++index)
        cardinals[index] = static_cast<std::uint32_t>(items[index]);
    return cardinals;
}

bool X11Display::request_close(XWindowId window)
{
    Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    Atom delete_window = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    Atom* supported = nullptr;
    int count = 0;
    // A window without WM_PROTOCOLS, or one that does not list WM_DELETE_WINDOW, is refused, since
    // it has not declared that it handles the message.
    if (!XGetWMProtocols(m_display, window, &supported, &count))
        return false;
    std::unique_ptr<Atom, XFreeDeleter> owned(supported);
    bool understands = false;
    for (int i = 0; i < count; ++i)
        understands = understands || supported[i] == delete_window;
    if (!understands)
        return false;

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. True means that the request went out, not that the window has closed.
    const bool sent = XSendEvent(m_display, window, False, NoEventMask, &event) != 0;
    sync();
    return sent;
}

bool X11Display::press_keys(XWindowId window, std::string_view combination)
{
    // The whole combination is resolved before any input is sent, so an unknown name returns false
    // with no key left pressed.
    std::vector<KeyCode> codes;
    std::size_t start = 0;
    // The `<=` lets a trailing "+" produce an empty last piece, which is rejected as NoSymbol. For
    // "ctrl+r" the pieces start at 0 and 5, and the next start, 7, ends the loop.
    while (start <= combination.size()) {
        std::size_t end = combination.find('+', start);
        if (end == std::string_view::npos)
            end = combination.size();
        KeySym symbol = keysym_for(combination.substr(start, end - start));
        if (symbol == NoSymbol)
            return false;
        KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (code == 0)
            return false;
        // A symbol on the shifted level of its key (plus, question...) needs Shift held too.
        if (XkbKeycodeToKeysym(m_display, code, 0, 0) != symbol
            && XkbKeycodeToKeysym(m_display, code, 0, 1) == symbol)
            codes.push_back(XKeysymToKeycode(m_display, XK_Shift_L));
        // Added after any Shift, so the modifier is down first: on a US layout "ctrl+plus" presses
        // Control, Shift, then the "=" key.
        codes.push_back(code);
        start = end + 1;
    }

    XRaiseWindow(m_display, window);
    // Faked keys carry no target window; the server sends them to the focused one, so the focus
    // has to be set first.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    sync();
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    // Released in reverse order, so the modifiers are still held while the main key comes up.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    sync();
    return true;
}

bool X11Display::click(XWindowId window, int x, int y, unsigned button)
{
    int root_x = 0, root_y = 0;
    Window child = 0;
    // Faked motion takes root coordinates. A window that is gone fails here, before the pointer
    // moves.
    if (!XTranslateCoordinates(
            m_display, window, DefaultRootWindow(m_display), x, y, &root_x, &root_y, &child))
        return false;
    // The click lands on whatever is topmost at that point, so the window is raised above its
    // overlapping siblings first.
    XRaiseWindow(m_display, window);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    sync();
    return true;
}

bool X11Display::resize(XWindowId window, unsigned width, unsigned height)
{
    XResizeWindow(m_display, window, width, height);
    sync();
    return true;
}

std::optional<Screenshot> X11Display::screenshot(XWindowId window)
{
    XWindowAttributes attributes;
    // Reading the image of a window that is not viewable is a protocol error, so it is ruled out
    // beforehand.
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Screenshot shot;
    shot.width = static_cast<unsigned>(image->width);
    shot.height = static_cast<unsigned>(image->height);
    shot.rgb.reserve(static_cast<std::size_t>(shot.width) * shot.height * 3);
    for (unsigned y = 0; y < shot.height; ++y) {
        for (unsigned x = 0; x < shot.width; ++x) {
            // XGetPixel hides the image's depth and byte order, and the masks then say where each
            // channel lies, so no fixed pixel layout is assumed.
            unsigned long value = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
            shot.rgb.push_back(static_cast<std::uint8_t>(channel(value, image->red_mask)));
            shot.rgb.push_back(static_cast<std::uint8_t>(channel(value, image->green_mask)));
            shot.rgb.push_back(static_cast<std::uint8_t>(channel(value, image->blue_mask)));
        }
    }
    // Frees the pixel data along with the image structure, which plain XFree would not do.
    XDestroyImage(image);
    return shot;
}

} // namespace corvane::testing
