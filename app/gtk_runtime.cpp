#include "app/gtk_runtime.hpp"

#include "app/desktop_theme_listener.hpp"
#include "app/fatal.hpp"
#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_thread.hpp"

#include <webkit2/webkit2.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace corvane::app {

namespace {

// On Linux the main thread's id equals the process id.
bool on_main_thread()
{
    return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
}

Error backend_error(std::string_view cause)
{
    return Error("Failed to initialize gtk backend!: " + std::string(cause));
}

void on_activate(GApplication*, gpointer queue)
{
    (*static_cast<std::shared_ptr<host::LoopQueue>*>(queue))
        ->push(host::StartNotice { host::StartCause::Init });
}

} // namespace

Result<std::unique_ptr<GtkRuntime>> GtkRuntime::create(
    const std::optional<std::string>& application_id, Instances instances, const char* program_name)
{
    if (!on_main_thread())
        fatal("the event loop must be created on the main thread");

    // Desktops find a window's entry by the name GDK gives it: the Wayland app id, which GTK 3
    // takes from the program name, and the X11 class. Both are the application id, the name of
    // the desktop entry, so the window and its launcher are one on the dock.
    if (application_id)
        g_set_prgname(application_id->c_str());

    // GTK sees only the program name: the user's arguments are never interpreted as options.
    char* argv_storage[] = { const_cast<char*>(program_name), nullptr };
    int argc = 1;
    char** argv = argv_storage;
    if (!gtk_init_check(&argc, &argv))
        return backend_error("Failed to initialize GTK");
    if (application_id)
        gdk_set_program_class(application_id->c_str());
    if (!g_main_context_acquire(g_main_context_default()))
        return backend_error("Failed to acquire default main context");

    std::unique_ptr<GtkRuntime> runtime(new GtkRuntime);
    // A launch of its own keeps the id, which names its windows to the desktop, but claims no name
    // on the session bus.
    const GApplicationFlags flags
        = instances == Instances::One ? G_APPLICATION_DEFAULT_FLAGS : G_APPLICATION_NON_UNIQUE;
    runtime->m_application = context::GObjectPtr<GtkApplication>::adopt(
        gtk_application_new(application_id ? application_id->c_str() : nullptr, flags));
    // The handler holds a reference of its own to the queue, released with the handler, so it
    // never depends on the order in which the runtime's members go.
    g_signal_connect_data(
        runtime->application(), "activate", G_CALLBACK(host::guarded<on_activate>),
        new std::shared_ptr<host::LoopQueue>(runtime->m_queue),
        [](gpointer queue, GClosure*) { delete static_cast<std::shared_ptr<host::LoopQueue>*>(queue); },
        GConnectFlags {});
    GError* raw_error = nullptr;
    if (!g_application_register(G_APPLICATION(runtime->application()), nullptr, &raw_error)) {
        context::GErrorPtr error(raw_error);
        return backend_error(error ? error->message : "failed to register the application");
    }

    host::record_ui_thread();
    runtime->m_webview_runtime_available = webkit_get_major_version() >= 2;
    start_desktop_theme_listener(runtime->proxy());
    return runtime;
}

std::optional<int> GtkRuntime::begin_loop()
{
    GMainContext* main_context = g_main_context_default();
    if (!g_main_context_acquire(main_context))
        return 1;
    g_main_context_push_thread_default(main_context);
    m_main_context_pushed = true;

    GApplication* app = G_APPLICATION(application());
    g_application_activate(app);
    if (g_application_get_is_remote(app)) {
        // The instance already running was asked to activate; the request must leave before this
        // process does, since nothing waits for its answer.
        if (GDBusConnection* bus = g_application_get_dbus_connection(app))
            g_dbus_connection_flush_sync(bus, nullptr, nullptr);
        return 0;
    }
    return std::nullopt;
}

void GtkRuntime::end_loop()
{
    // Without a pushed context there is nothing to undo, so a second call does nothing.
    if (!m_main_context_pushed)
        return;
    GMainContext* main_context = g_main_context_default();
    g_main_context_pop_thread_default(main_context);
    g_main_context_release(main_context);
    m_main_context_pushed = false;
}

void GtkRuntime::iterate(bool blocking)
{
    gtk_main_iteration_do(blocking ? TRUE : FALSE);
}

} // namespace corvane::app
