#pragma once

#include <glib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sys/types.h>

// Xlib stays out of this header: its macros (None, Bool, Status...) collide with everything.
struct _XDisplay;

namespace corvane::bench {

// Notices, on the default main context, the moment a top-level window of a given process is mapped
// on the X display (DISPLAY). Without a window manager (Xvfb) top-level windows are children of
// the root window, so the root's structure notifications carry their MapNotify; GDK sets
// _NET_WM_PID on its windows before mapping them.
class MapWatcher {
public:
    // Null when there is no X display.
    static std::unique_ptr<MapWatcher> open();
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;
    ~MapWatcher();

    // Forgets the previous process; the next window of `pid` mapped is recorded.
    void watch(pid_t pid);
    // Wall-clock time (g_get_real_time, µs) at which a window of the watched process was mapped.
    [[nodiscard]] std::optional<std::int64_t> mapped_at() const { return m_mapped_at; }

private:
    explicit MapWatcher(_XDisplay* display);
    static gboolean on_readable(gint fd, GIOCondition condition, gpointer self);
    void drain();
    [[nodiscard]] std::optional<pid_t> pid_of(unsigned long window) const;

    _XDisplay* m_display = nullptr; // owned
    guint m_source = 0;
    unsigned long m_pid_atom = 0;
    pid_t m_pid = 0;
    std::optional<std::int64_t> m_mapped_at;
};

} // namespace corvane::bench
