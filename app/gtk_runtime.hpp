#pragma once

#include "context/support/glib_ptr.hpp"
#include "context/support/result.hpp"
#include "host/loop/loop_queue.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>

namespace corvane::app {

// Whether the GTK application stands for every launch in the desktop session (a later launch
// activates it and ends) or each launch runs on its own.
enum class Instances { One, PerLaunch };

// The GTK side of the event loop: GTK initialised without the user's arguments, GLib's default
// main context, the GtkApplication, the event queue and the desktop-theme listener.
class GtkRuntime {
public:
    // Must run on the process's main thread (fatal otherwise). Fails with
    // "Failed to initialize gtk backend!: <cause>". Without an application id every launch runs
    // on its own whatever `instances` says.
    static Result<std::unique_ptr<GtkRuntime>> create(
        const std::optional<std::string>& application_id, Instances instances, const char* program_name);
    GtkRuntime(const GtkRuntime&) = delete;
    GtkRuntime& operator=(const GtkRuntime&) = delete;

    GtkApplication* application() const { return m_application.get(); }
    const std::shared_ptr<host::LoopQueue>& queue() const { return m_queue; }
    host::LoopProxy proxy() const { return host::LoopProxy(m_queue); }
    bool webview_runtime_available() const { return m_webview_runtime_available; }

    // Loop start: acquire the default main context as the thread default and activate the
    // application. Returns an exit status when the loop must not run (1: the context belongs to
    // another thread; 0: another instance was activated instead).
    std::optional<int> begin_loop();
    // Loop end: pops and releases the thread-default context.
    void end_loop();

    static void iterate(bool blocking);

private:
    GtkRuntime() = default;

    context::GObjectPtr<GtkApplication> m_application;
    std::shared_ptr<host::LoopQueue> m_queue = std::make_shared<host::LoopQueue>();
    bool m_webview_runtime_available = false;
    bool m_main_context_pushed = false;
};

} // namespace corvane::app
