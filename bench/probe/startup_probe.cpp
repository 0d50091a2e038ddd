// libcorvane-bench-probe: preloaded into the program under measurement (shell or floor alike), it
// notes the moments of start-up the program passes through, without the program's help: main
// entered, GTK's initialisation begun and done, the first web view created, its first load started,
// committed and finished. Each mark is appended at once to the file named by CORVANE_BENCH_PROBE
// as "name microseconds" (wall clock, the runner's clock), so a program that dies still leaves
// the marks it reached. Both variables are removed from the environment before main, so WebKit's
// own processes neither load the probe nor write to the file.
#include <glib-object.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

char g_path[4096];

void mark(const char* name)
{
    if (g_path[0] == '\0')
        return;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    char line[128];
    const int length = std::snprintf(line, sizeof line, "%s %lld\n", name,
        static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    const int fd = open(g_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (length > 0)
        (void)!write(fd, line, static_cast<std::size_t>(length));
    close(fd);
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void take_environment()
{
    if (const char* path = std::getenv("CORVANE_BENCH_PROBE"))
        std::snprintf(g_path, sizeof g_path, "%s", path);
    unsetenv("CORVANE_BENCH_PROBE");
    unsetenv("LD_PRELOAD");
}

using Main = int (*)(int, char**, char**);
Main g_main = nullptr;

int probed_main(int argc, char** argv, char** environment)
{
    mark("main");
    return g_main(argc, argv, environment);
}

// WebKit's type, looked up by name: the probe links no WebKit of its own.
GType webview_type()
{
    static GType type = [] {
        auto get_type = reinterpret_cast<GType (*)()>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_type"));
        return get_type ? get_type() : G_TYPE_INVALID;
    }();
    return type;
}

bool g_webview_seen = false;

struct LoadMarks {
    bool committed = false;
    bool finished = false;
};

void on_load_changed(GObject*, int event, gpointer data)
{
    auto* marks = static_cast<LoadMarks*>(data);
    constexpr int k_committed = 2; // WEBKIT_LOAD_COMMITTED
    constexpr int k_finished = 3; // WEBKIT_LOAD_FINISHED
    if (event == k_committed && !marks->committed) {
        marks->committed = true;
        mark("load-committed");
    } else if (event == k_finished && !marks->finished) {
        marks->finished = true;
        mark("load-finished");
    }
}

bool g_load_seen = false;

} // namespace

extern "C" {

int __libc_start_main(
    Main main, int argc, char** argv, void (*init)(), void (*fini)(), void (*rtld_fini)(), void* stack_end)
{
    using Start = int (*)(Main, int, char**, void (*)(), void (*)(), void (*)(), void*);
    g_main = main;
    return next<Start>("__libc_start_main")(probed_main, argc, argv, init, fini, rtld_fini, stack_end);
}

gboolean gtk_init_check(int* argc, char*** argv)
{
    mark("gtk-init");
    const gboolean done = next<gboolean (*)(int*, char***)>("gtk_init_check")(argc, argv);
    mark("gtk-up");
    return done;
}

gpointer g_object_new(GType type, const gchar* first_property, ...)
{
    va_list properties;
    va_start(properties, first_property);
    gpointer object = g_object_new_valist(type, first_property, properties);
    va_end(properties);
    if (!g_webview_seen && webview_type() != G_TYPE_INVALID && g_type_is_a(type, webview_type())) {
        g_webview_seen = true;
        mark("webview-created");
    }
    return object;
}

void webkit_web_view_load_uri(void* webview, const char* uri)
{
    if (!g_load_seen) {
        g_load_seen = true;
        mark("load-started");
        g_signal_connect_data(
            webview, "load-changed", G_CALLBACK(on_load_changed), new LoadMarks,
            [](gpointer data, GClosure*) { delete static_cast<LoadMarks*>(data); }, G_CONNECT_AFTER);
    }
    next<void (*)(void*, const char*)>("webkit_web_view_load_uri")(webview, uri);
}

} // extern "C"
