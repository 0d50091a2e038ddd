/*
 * Keeps the UI thread's id in one atomic that any thread may compare itself with; until
 * record_ui_thread has run, it matches no thread and is_ui_thread answers false.
 */
#include "host/loop/ui_thread.hpp"

#include <glib.h>

#include <atomic>
#include <thread>

namespace corvane::host {

namespace {
std::atomic<std::thread::id> s_ui_thread {};
}

void record_ui_thread()
{
    s_ui_thread.store(std::this_thread::get_id(), std::memory_order_release);
}

bool is_ui_thread()
{
    return s_ui_thread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void assert_ui_thread([[maybe_unused]] const char* what)
{
#ifndef NDEBUG
    if (!is_ui_thread())
        g_error("%s off the UI thread", what);
#endif
}

} // namespace corvane::host
