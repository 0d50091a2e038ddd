/*
 * Runs a program as the leader of its own process group, with its output going to files in a
 * temporary directory, and ends it when the owning object is destroyed. start() spawns the child
 * and hands process and directory to the object. wait_for_exit() records the outcome in m_exit,
 * which later waits and end() check first. Signals go to the whole group, so helpers the child
 * started are reached as well.
 */
#include "tests/support/child_process.hpp"

#include <csignal>
#include <unistd.h>
#include <utility>

namespace corvane::testing {

namespace {

constexpr std::chrono::seconds k_termination_bound(10);

std::string read_file(const std::filesystem::path& file)
{
    gchar* contents = nullptr;
    gsize length = 0;
    // A missing or unreadable file gives an empty string, the same as a child that wrote nothing.
    if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr))
        return {};
    context::GCharPtr owned(contents);
    return std::string(contents, length);
}

// Runs in the child between fork and exec: only async-signal-safe calls.
void enter_own_process_group(gpointer)
{
    // Makes the child's pid the id of a new group, which signal_group() relies on. It happens
    // before exec, so processes the program starts later inherit the group.
    setpgid(0, 0);
}

// Lives on the stack of wait_for_exit() and is filled in by its callback: `finished` means the
// callback ran, `exited` that the child really ended.
struct WaitState {
    GSubprocess* process = nullptr;
    bool finished = false;
    bool exited = false; // false when the wait was cancelled
};

} // namespace

std::string ProcessExit::describe() const
{
    return kind == Kind::Exited ? "exit status " + std::to_string(value) : "signal " + std::to_string(value);
}

Result<std::unique_ptr<ChildProcess>> ChildProcess::start(const std::vector<std::string>& argv,
    const std::vector<std::string>& environment, const std::filesystem::path& working_directory)
{
    if (argv.empty())
        return Error("no program to start");
    auto output = TemporaryDirectory::create("corvane-child-output");
    if (!output)
        return std::move(output).error();

    auto launcher
        = context::GObjectPtr<GSubprocessLauncher>::adopt(g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE));
    std::vector<const char*> environ_pointers;
    for (const auto& entry : environment)
        environ_pointers.push_back(entry.c_str());
    environ_pointers.push_back(nullptr);
    // Replaces the inherited environment entirely: an empty list gives the child no variables at
    // all. The launcher copies the strings.
    g_subprocess_launcher_set_environ(launcher.get(), const_cast<char**>(environ_pointers.data()));
    // Files rather than pipes, so a child that writes a lot cannot block on a full pipe that
    // nobody reads.
    g_subprocess_launcher_set_stdout_file_path(launcher.get(), (output->path() / "stdout").c_str());
    g_subprocess_launcher_set_stderr_file_path(launcher.get(), (output->path() / "stderr").c_str());
    if (!working_directory.empty())
        g_subprocess_launcher_set_cwd(launcher.get(), working_directory.c_str());
    g_subprocess_launcher_set_child_setup(launcher.get(), enter_own_process_group, nullptr, nullptr);

    std::vector<const char*> argv_pointers;
    for (const auto& argument : argv)
        argv_pointers.push_back(argument.c_str());
    argv_pointers.push_back(nullptr);
    GError* raw_error = nullptr;
    auto process = context::GObjectPtr<GSubprocess>::adopt(
        g_subprocess_launcher_spawnv(launcher.get(), argv_pointers.data(), &raw_error));
    if (!process) {
        context::GErrorPtr error(raw_error);
        return Error("cannot start " + argv.front() + ": " + error->message);
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(std::move(process), std::move(output).value()));
}

ChildProcess::ChildProcess(context::GObjectPtr<GSubprocess> process, TemporaryDirectory output)
    : m_process(std::move(process))
    , m_output(std::move(output))
{
    // GLib returns null here once the process has terminated. The pid is then 0, and
    // signal_group() sends nothing.
    const char* identifier = g_subprocess_get_identifier(m_process.get());
    m_pid = identifier ? static_cast<pid_t>(std::stol(identifier)) : 0;
}

ChildProcess::~ChildProcess()
{
    // Comes first so that the child gets SIGTERM and time to shut down before the group is killed.
    end();
    // Whatever the child left behind in its group (a helper process, a launched browser) goes too.
    signal_group(SIGKILL);
}

// Returns nullopt when the bound passes first; the child keeps running and can be waited for
// again.
std::optional<ProcessExit> ChildProcess::wait_for_exit(std::chrono::milliseconds bound)
{
    if (m_exit)
        return m_exit;

    // GSubprocess reports the exit on the thread-default context of the waiter: use a private one,
    // so this works from a test thread that runs no main loop.
    GMainContext* context = g_main_context_new();
    // Must precede g_subprocess_wait_async, which ties its callback to the context that is the
    // thread default at the time of the call.
    g_main_context_push_thread_default(context);
    auto cancellable = context::GObjectPtr<GCancellable>::adopt(g_cancellable_new());
    WaitState state { m_process.get() };
    g_subprocess_wait_async(
        m_process.get(), cancellable.get(),
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto& waiting = *static_cast<WaitState*>(data);
            waiting.exited = g_subprocess_wait_finish(waiting.process, result, nullptr);
            waiting.finished = true;
        },
        &state);
    bool timed_out = false;
    GSource* timeout = g_timeout_source_new(static_cast<guint>(bound.count()));
    g_source_set_callback(
        timeout,
        [](gpointer data) {
            *static_cast<bool*>(data) = true;
            return G_SOURCE_REMOVE;
        },
        &timed_out, nullptr);
    g_source_attach(timeout, context);
    // Each iteration blocks until a source is ready; the timeout source ensures that one will be.
    while (!state.finished && !timed_out)
        g_main_context_iteration(context, TRUE);
    if (!state.finished) {
        // The pending wait must report (as cancelled) before `state` goes out of scope.
        g_cancellable_cancel(cancellable.get());
        while (!state.finished)
            g_main_context_iteration(context, TRUE);
    }
    g_source_destroy(timeout);
    g_source_unref(timeout);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);

    if (!state.exited)
        return std::nullopt;
    // GLib allows the exit status to be read only after a normal exit, and the signal number only
    // after death by a signal.
    if (g_subprocess_get_if_exited(m_process.get()))
        m_exit = ProcessExit { ProcessExit::Kind::Exited, g_subprocess_get_exit_status(m_process.get()) };
    else if (g_subprocess_get_if_signaled(m_process.get()))
        m_exit = ProcessExit { ProcessExit::Kind::Signalled, g_subprocess_get_term_sig(m_process.get()) };
    return m_exit;
}

// Does nothing once an exit is recorded. Otherwise it can take up to two bounds, 10 s after
// SIGTERM and 10 s after SIGKILL.
void ChildProcess::end()
{
    if (m_exit)
        return;
    terminate();
    if (!wait_for_exit(k_termination_bound)) {
        kill();
        wait_for_exit(k_termination_bound);
    }
}

void ChildProcess::terminate()
{
    signal_group(SIGTERM);
}

void ChildProcess::kill()
{
    signal_group(SIGKILL);
}

void ChildProcess::signal_group(int signal_number)
{
    // A negative pid addresses the group. The guard matters because kill(0, ...) would signal the
    // caller's own group.
    if (m_pid > 0)
        ::kill(-m_pid, signal_number);
}

// Reads the file afresh on each call, so while the child runs it gives the output written so far.
std::string ChildProcess::stdout_text() const
{
    return read_file(m_output.path() / "stdout");
}

std::string ChildProcess::stderr_text() const
{
    return read_file(m_output.path() / "stderr");
}

} // namespace corvane::testing
