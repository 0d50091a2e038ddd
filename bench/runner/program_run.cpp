/*
 * Runs one program under measurement: forks, redirects the child's output into files in a
 * temporary home directory, execs the program there, and afterwards reads results from those files
 * and from /proc. Strings and pointer arrays for the child are built before the fork, because the
 * child may not allocate. The destructor stops the child before deleting the directory, so logs
 * have to be read while the object lives. Once m_exited is set the pid has been reaped and is
 * neither waited for nor signalled again.
 */
#include "bench/runner/program_run.hpp"

#include <glib.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::bench {

namespace {

constexpr int k_stop_polls = 50; // of 100 ms: the grace a stopped program gets before SIGKILL

std::string probe_log(const std::filesystem::path& home)
{
    return (home / "probe.log").string();
}

// The caller's environment with what would make runs differ removed, and the settings the GUI
// tests use under Xvfb: X11, no DMA-BUF renderer, no dconf, no accessibility bus.
std::vector<std::string> run_environment(const std::filesystem::path& home, const std::string& probe)
{
    // g_get_environ returns a copy, so this process keeps its own environment. Each g_environ call
    // may reallocate the array, hence the reassignment every time.
    gchar** environment = g_get_environ();
    for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
             "SHELL_WEBVIEW_AUTOMATION", "APPIMAGE", "APPDIR", "WAYLAND_DISPLAY" })
        environment = g_environ_unsetenv(environment, name);
    environment = g_environ_setenv(environment, "HOME", home.c_str(), TRUE);
    environment = g_environ_setenv(environment, "GDK_BACKEND", "x11", TRUE);
    environment = g_environ_setenv(environment, "WEBKIT_DISABLE_DMABUF_RENDERER", "1", TRUE);
    environment = g_environ_setenv(environment, "GSETTINGS_BACKEND", "memory", TRUE);
    environment = g_environ_setenv(environment, "NO_AT_BRIDGE", "1", TRUE);
    // An inherited preload is dropped even when no probe is given, so such a run preloads nothing.
    environment = g_environ_unsetenv(environment, "LD_PRELOAD");
    if (!probe.empty()) {
        environment = g_environ_setenv(environment, "LD_PRELOAD", probe.c_str(), TRUE);
        environment = g_environ_setenv(environment, "CORVANE_BENCH_PROBE", probe_log(home).c_str(), TRUE);
    }
    std::vector<std::string> result;
    for (gchar** entry = environment; *entry; ++entry)
        result.emplace_back(*entry);
    g_strfreev(environment);
    return result;
}

// The pointers refer to the buffers of `texts`, which must stay alive and unchanged until execve
// has used them. The closing null is how execve finds the end of the array.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (auto& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

std::unique_ptr<ProgramRun> ProgramRun::start(const std::vector<std::string>& argv, const std::string& probe)
{
    g_autofree char* home = g_dir_make_tmp("corvane-bench-XXXXXX", nullptr);
    if (!home)
        return nullptr;
    auto run = std::unique_ptr<ProgramRun>(new ProgramRun);
    // Set before anything can fail, so that the destructor removes the directory if fork fails;
    // m_pid is still 0 then and stop() does nothing.
    run->m_home = home;
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = run_environment(run->m_home, probe);
    auto argument_pointers = pointers(arguments);
    auto environment_pointers = pointers(environment);
    const std::string output = (run->m_home / "output.log").string();
    const std::string errors = (run->m_home / "errors.log").string();

    run->m_started_at = g_get_real_time();
    const pid_t pid = fork();
    if (pid < 0)
        return nullptr;
    if (pid == 0) {
        // Between fork and exec only async-signal-safe calls.
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0
            || chdir(home) != 0)
            _exit(127);
        // execve searches no PATH and runs after chdir, so a relative argv[0] would be resolved
        // against the temporary home.
        execve(argument_pointers[0], argument_pointers.data(), environment_pointers.data());
        // Reached only when execve failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and start() still returns a run, which soon reports that it has exited.
        _exit(127);
    }
    run->m_pid = pid;
    return run;
}

ProgramRun::~ProgramRun()
{
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_home, ignored);
}

bool ProgramRun::has_exited()
{
    // WNOHANG makes waitpid return 0 while the child is still running, so this never blocks.
    if (!m_exited && m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == m_pid)
        m_exited = true;
    return m_exited;
}

// Polls has_exited() for up to 50 × 100 ms, about 5 seconds, after SIGTERM. SIGKILL cannot be
// caught, so the blocking waitpid that follows it needs no time limit.
void ProgramRun::stop()
{
    if (m_pid <= 0 || has_exited())
        return;
    kill(m_pid, SIGTERM);
    for (int poll = 0; poll < k_stop_polls && !has_exited(); ++poll)
        g_usleep(100 * 1000);
    if (!has_exited()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_exited = true;
    }
}

std::optional<std::uint64_t> ProgramRun::peak_resident_kib() const
{
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // For "VmHWM:   5120 kB", substr(6) cuts the label, and stoull skips the blanks and stops
        // at the unit, giving 5120.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6));
    }
    return std::nullopt;
}

ProbeMarks ProgramRun::probe_marks() const
{
    ProbeMarks marks;
    std::ifstream log(probe_log(m_home));
    std::string name;
    std::int64_t at = 0;
    // Reads pairs separated by whitespace and ends at the first one that does not parse, or at the
    // end of the log.
    while (log >> name >> at)
        marks.emplace(name, at); // the first of a name counts
    return marks;
}

std::string ProgramRun::error_tail() const
{
    std::ifstream errors(m_home / "errors.log");
    std::ostringstream text;
    text << errors.rdbuf();
    std::string all = text.str();
    constexpr std::size_t k_tail = 2000;
    // The limit counts bytes, so the text may begin in the middle of a line: of 2500 bytes, the
    // first 500 are dropped.
    return all.size() > k_tail ? all.substr(all.size() - k_tail) : all;
}

} // namespace corvane::bench
