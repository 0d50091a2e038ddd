/*
 * Takes map events off an X connection and keeps the time of the first one whose window carries
 * the watched pid. The connection's descriptor is a GLib source, so drain() runs from the main
 * loop, and also from watch() when the process changes. Both touch the same fields without a lock,
 * so watch() belongs on that loop's thread.
 */
#include "bench/runner/map_watcher.hpp"

#include <glib-unix.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace corvane::bench {

namespace {

// A window may be gone by the time its property is read; that is no reason to stop the run.
int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

std::unique_ptr<MapWatcher> MapWatcher::open()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    // The handler is process-wide; Xlib's default one would print the error and exit.
    XSetErrorHandler(ignore_x_error);
    return std::unique_ptr<MapWatcher>(new MapWatcher(display));
}

MapWatcher::MapWatcher(Display* display)
    : m_display(display)
    , m_pid_atom(XInternAtom(display, "_NET_WM_PID", False))
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XFlush(display);
    m_source = g_unix_fd_add(ConnectionNumber(display), G_IO_IN, on_readable, this);
}

MapWatcher::~MapWatcher()
{
    if (m_source != 0)
        g_source_remove(m_source);
    if (m_display)
        XCloseDisplay(m_display);
}

void MapWatcher::watch(pid_t pid)
{
    drain(); // maps of the previous program are not this one's
    m_pid = pid;
    m_mapped_at.reset();
}

gboolean MapWatcher::on_readable(gint, GIOCondition, gpointer self)
{
    static_cast<MapWatcher*>(self)->drain();
    return G_SOURCE_CONTINUE;
}

void MapWatcher::drain()
{
    // Emptied fully, since the property request in pid_of() can move events into Xlib's queue,
    // where the descriptor no longer signals them.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != MapNotify || m_mapped_at || m_pid == 0)
            continue;
        // Taken before the round trip in pid_of(), so its wait is not counted.
        const std::int64_t now = g_get_real_time();
        if (pid_of(event.xmap.window) == m_pid)
            m_mapped_at = now;
    }
}

std::optional<pid_t> MapWatcher::pid_of(unsigned long window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(
        m_display, window, m_pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data);
    std::optional<pid_t> pid;
    // Xlib hands out format 32 items as longs, 8 bytes each on 64-bit Linux, hence the cast.
    if (status == Success && data && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

} // namespace corvane::bench
