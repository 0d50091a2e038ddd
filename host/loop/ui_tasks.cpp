#include "host/loop/ui_tasks.hpp"

#include "host/loop/c_boundary.hpp"

#include <glib.h>

namespace corvane::host::ui {

namespace {

using Task = std::function<void()>;

gboolean run_later_task(gpointer data)
{
    (*static_cast<Task*>(data))();
    return G_SOURCE_REMOVE;
}

gint glib_priority(Priority priority)
{
    switch (priority) {
    case Priority::Default:
        return G_PRIORITY_DEFAULT;
    case Priority::BeforeDrawing:
        return G_PRIORITY_HIGH_IDLE;
    case Priority::Idle:
        return G_PRIORITY_DEFAULT_IDLE;
    }
    return G_PRIORITY_DEFAULT;
}

} // namespace

bool run_in_loop_order(const LoopProxy& loop, std::function<void()> task)
{
    // A LoopEvent spelled out: LoopProxy::post refuses a bare UiTask, so no other code queues one.
    return loop.post(LoopEvent { UiTask { std::move(task) } });
}

void run_later(std::function<void()> task, Priority priority)
{
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, glib_priority(priority));
    g_source_set_callback(source, guarded<run_later_task>, new Task(std::move(task)),
        [](gpointer data) { delete static_cast<Task*>(data); });
    g_source_attach(source, nullptr); // the default main context; wakes it
    g_source_unref(source);
}

} // namespace corvane::host::ui
