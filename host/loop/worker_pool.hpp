#pragma once

#include <functional>

namespace corvane::host {

// The asynchronous workers on which bridge commands and local-scheme requests complete: a GLib
// thread pool with one worker per available processor, created on first use. Results go back
// to the UI thread through host/loop/ui_tasks.hpp.
class WorkerPool {
public:
    static WorkerPool& shared();

    // Queues `task` on a worker. Tasks must not touch GTK or WebKit.
    void run(std::function<void()> task);

private:
    WorkerPool();
    struct Impl;
    Impl* m_impl; // lives for the whole process, like the workers themselves
};

} // namespace corvane::host
