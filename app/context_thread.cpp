#include "app/context_thread.hpp"

#include "app/fatal.hpp"
#include "context/config/build_context.hpp"
#include "context/support/os_error.hpp"

#include <cstdio>
#include <optional>
#include <pthread.h>
#include <string>

namespace corvane::app {

namespace {

constexpr std::size_t k_context_stack_size = 8 * 1024 * 1024;

struct ContextJob {
    std::optional<context::ShellContext> shell_context;
};

void* build_on_thread(void* data)
{
    auto* job = static_cast<ContextJob*>(data);
    name_current_thread("generated context creation");
    auto built = context::build_context();
    if (!built) {
        report_fatal(built.error().message);
        return nullptr;
    }
    job->shell_context.emplace(std::move(built).value());
    return nullptr;
}

} // namespace

context::ShellContext build_context_on_context_thread()
{
    ContextJob job;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, k_context_stack_size);
    pthread_t thread;
    int created = pthread_create(&thread, &attributes, build_on_thread, &job);
    pthread_attr_destroy(&attributes);
    if (created != 0)
        fatal("unable to create thread with 8MiB stack: " + context::os_error_text(created));
    pthread_join(thread, nullptr);

    if (!job.shell_context) {
        std::fputs("the generated context failed during creation\n", stderr);
        std::fflush(stderr);
        std::_Exit(101);
    }
    return std::move(*job.shell_context);
}

} // namespace corvane::app
