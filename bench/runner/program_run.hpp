#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvane::bench {

// The moments of start-up the probe noted in one run (bench/probe), by name, in wall-clock µs.
using ProbeMarks = std::map<std::string, std::int64_t, std::less<>>;

// One run of a program under measurement: started in a fresh HOME of its own (so no run inherits
// another's website data), with its output in files there, and stopped by the destructor.
class ProgramRun {
public:
    // `argv[0]` is the program's path; `probe`, when not empty, the start-up probe to preload.
    static std::unique_ptr<ProgramRun> start(const std::vector<std::string>& argv, const std::string& probe);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    [[nodiscard]] pid_t pid() const { return m_pid; }
    // Wall-clock time (g_get_real_time, µs) taken just before the process was created.
    [[nodiscard]] std::int64_t started_at() const { return m_started_at; }
    // True once the process has ended (it is reaped then).
    bool has_exited();
    // The process's peak resident set (VmHWM of /proc/PID/status) in KiB; empty once it is gone.
    [[nodiscard]] std::optional<std::uint64_t> peak_resident_kib() const;
    // What the probe has noted so far; empty without a probe.
    [[nodiscard]] ProbeMarks probe_marks() const;
    // The last lines the program wrote to standard error, for a failed run's report.
    [[nodiscard]] std::string error_tail() const;

private:
    ProgramRun() = default;
    void stop();

    std::filesystem::path m_home;
    pid_t m_pid = 0;
    std::int64_t m_started_at = 0;
    bool m_exited = false;
};

} // namespace corvane::bench
