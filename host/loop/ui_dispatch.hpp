#pragma once

#include "host/loop/ui_thread.hpp"

#include <functional>
#include <utility>

namespace corvane::host {

// How soon a task posted to the UI thread runs relative to GTK's own work.
enum class UiPriority {
    Default, // G_PRIORITY_DEFAULT: answers a page is waiting for (custom-scheme responses)
    Idle, // G_PRIORITY_DEFAULT_IDLE: releases and notices that may wait for input and drawing
};

// The one way onto the UI thread from elsewhere: `task` runs from a source of GLib's default main
// context, which the UI thread iterates. On the UI thread itself the task is still posted (never run
// re-entrantly inside the caller). The task is destroyed on the UI thread after it ran, or with the
// source if the default main context is destroyed first (its destroy-notify). An exception the task
// lets escape is reported (g_critical) at the source: none crosses into GLib.
void post_to_ui(std::function<void()> task, UiPriority priority = UiPriority::Default);

// Runs `task` at once on the UI thread, else posts it. A template, so that the common case, already
// on the UI thread, does not wrap the task in a std::function first.
template <typename Task> void run_or_post_to_ui(Task&& task, UiPriority priority = UiPriority::Default)
{
    if (is_ui_thread()) {
        std::forward<Task>(task)();
        return;
    }
    post_to_ui(std::function<void()>(std::forward<Task>(task)), priority);
}

} // namespace corvane::host
