/*
 * Wraps a task in a one-shot GLib idle source whose callback data is a heap-allocated
 * std::function, freed by the source's destroy notify rather than by the callback.
 */
#include "host/loop/ui_dispatch.hpp"

#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_thread.hpp"

#include <glib.h>

namespace corvane::host {

namespace {

using Task = std::function<void()>;

gboolean run_posted_task(gpointer data)
{
    (*static_cast<Task*>(data))();
    return G_SOURCE_REMOVE;
}

} // namespace

void post_to_ui(std::function<void()> task, UiPriority priority)
{
    GSource* source = g_idle_source_new();
    g_source_set_priority(
        source, priority == UiPriority::Default ? G_PRIORITY_DEFAULT : G_PRIORITY_DEFAULT_IDLE);
    g_source_set_callback(source, guarded<run_posted_task>, new Task(std::move(task)),
        [](gpointer data) { delete static_cast<Task*>(data); });
    g_source_attach(source, nullptr); // the default main context; wakes it
    // Drops only the creator's reference; the context keeps its own until the source is removed.
    g_source_unref(source);
}

} // namespace corvane::host
