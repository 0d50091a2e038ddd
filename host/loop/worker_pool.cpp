#include "host/loop/worker_pool.hpp"

#include "host/loop/c_boundary.hpp"

#include <glib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace corvane::host {

struct WorkerPool::Impl {
    GThreadPool* pool = nullptr;
};

namespace {

// One worker per processor by default; CORVANE_WORKER_THREADS overrides it (useful when profiling).
int worker_count()
{
    if (const char* text = std::getenv("CORVANE_WORKER_THREADS")) {
        char* end = nullptr;
        long value = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && value > 0 && value <= 256)
            return static_cast<int>(value);
    }
    unsigned processors = std::thread::hardware_concurrency();
    return processors == 0 ? 1 : static_cast<int>(processors);
}

// A task must not take a worker down with it; its own responder reports failures to the page.
void run_pool_task(gpointer data, gpointer)
{
    std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(data));
    (*task)();
}

} // namespace

WorkerPool::WorkerPool()
    : m_impl(new Impl)
{
    m_impl->pool = g_thread_pool_new(guarded<run_pool_task>, nullptr, worker_count(), FALSE, nullptr);
}

WorkerPool& WorkerPool::shared()
{
    static WorkerPool* pool = new WorkerPool; // never destroyed: workers may still run at exit
    return *pool;
}

void WorkerPool::run(std::function<void()> task)
{
    g_thread_pool_push(m_impl->pool, new std::function<void()>(std::move(task)), nullptr);
}

} // namespace corvane::host
