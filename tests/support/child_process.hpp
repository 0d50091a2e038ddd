#pragma once

#include "context/support/glib_ptr.hpp"
#include "context/support/result.hpp"
#include "tests/support/temporary_directory.hpp"

#include <gio/gio.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvane::testing {

// How a child process ended.
struct ProcessExit {
    enum class Kind { Exited, Signalled };
    Kind kind = Kind::Exited;
    int value = 0; // the exit status, or the signal number

    [[nodiscard]] bool exited_with(int status) const { return kind == Kind::Exited && value == status; }
    [[nodiscard]] std::string describe() const;
};

// A process started by a test, in a process group of its own so that teardown can end it together
// with whatever it started (WebKit's helper processes, the browser a WebDriver launched). Standard
// output and error go to files, so a chatty child never blocks on a full pipe. If it is still running
// when the owner goes away it gets SIGTERM, then SIGKILL; leftovers of its group are killed too.
class ChildProcess {
public:
    // argv[0] is the program's path; `environment` is the complete environment ("NAME=value");
    // an empty `working_directory` keeps the test's own.
    static Result<std::unique_ptr<ChildProcess>> start(const std::vector<std::string>& argv,
        const std::vector<std::string>& environment, const std::filesystem::path& working_directory = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] pid_t pid() const { return m_pid; }
    // Waits up to `bound` for the process to end; empty if it is still running then.
    std::optional<ProcessExit> wait_for_exit(std::chrono::milliseconds bound);
    [[nodiscard]] bool has_exited() const { return m_exit.has_value(); }

    void terminate(); // SIGTERM to the process group
    void kill(); // SIGKILL to the process group
    // Unless it has already exited: SIGTERM, then SIGKILL if it is still running after a bound, and
    // waits for it to end.
    void end();

    // Everything the child has written so far.
    [[nodiscard]] std::string stdout_text() const;
    [[nodiscard]] std::string stderr_text() const;

private:
    ChildProcess(context::GObjectPtr<GSubprocess> process, TemporaryDirectory output);
    void signal_group(int signal_number);

    context::GObjectPtr<GSubprocess> m_process;
    TemporaryDirectory m_output;
    pid_t m_pid = 0;
    std::optional<ProcessExit> m_exit;
};

} // namespace corvane::testing
