/*
 * Runs the context builder on a POSIX thread of its own and moves the result back to the caller.
 * The job lives on the caller's stack and is shared by pointer, which holds because the caller
 * joins the thread before it reads the job or returns. An empty result is the sign of failure: the
 * thread reports the cause and the caller ends the process.
 */
#include "app/context_thread.hpp"

#include "app/fatal.hpp"
#include "context/support/os_error.hpp"

#include <cstdio>
#include <exception>
#include <optional>
#include <pthread.h>
#include <string>

namespace corvane::app {

namespace {

constexpr std::size_t k_context_stack_size = 8 * 1024 * 1024;

struct ContextJob {
    const ContextBuilder& build;
    std::optional<context::ShellContext> shell_context;
};

void* build_on_thread(void* data)
{
    auto* job = static_cast<ContextJob*>(data);
    name_current_thread("generated context creation");
    // The thread's entry is called from the C library: nothing may unwind out of it.
    try {
        auto built = job->build();
        if (!built) {
            report_fatal(built.error().message);
            return nullptr;
        }
        job->shell_context.emplace(std::move(built).value());
    } catch (const std::exception& escaped) {
        report_fatal(escaped.what());
    } catch (...) {
        report_fatal("unknown exception");
    }
    return nullptr;
}

} // namespace

context::ShellContext build_context_on_context_thread(const ContextBuilder& build)
{
    ContextJob job { build, std::nullopt };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, k_context_stack_size);
    pthread_t thread;
    int created = pthread_create(&thread, &attributes, build_on_thread, &job);
    pthread_attr_destroy(&attributes);
    // pthread_create returns the error number and does not set errno, so the text is made from
    // `created`.
    if (created != 0)
        fatal("unable to create thread with 8MiB stack: " + context::os_error_text(created));
    pthread_join(thread, nullptr);

    // Empty after the join means that build_on_thread() has already reported why.
    if (!job.shell_context) {
        std::fputs("the generated context failed during creation\n", stderr);
        std::fflush(stderr);
        std::_Exit(101);
    }
    return std::move(*job.shell_context);
}

} // namespace corvane::app
