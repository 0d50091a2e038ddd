#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace corvane::bridge {

// Runs a task on the UI thread: at once when called there, queued otherwise. It may drop the
// task when the UI thread is gone.
using UiPoster = std::function<void(std::function<void()>)>;

// A resource that owns GTK objects, shared like any other but destroyed on the UI thread,
// whichever thread lets go of it last (a worker answering a command, a registry cleared by
// another thread). When the poster drops the task because the UI thread has ended, the object
// is left alive on purpose: GTK objects must not be finalised anywhere else.
template <typename T, typename... Args> std::shared_ptr<T> make_ui_released(UiPoster post, Args&&... args)
{
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...),
        [post = std::move(post)](T* object) { post([object] { delete object; }); });
}

} // namespace corvane::bridge
