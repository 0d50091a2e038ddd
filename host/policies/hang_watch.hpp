#pragma once

#include <chrono>
#include <optional>

namespace corvane::host {

// Whether a web content process still answers. The shell sends the page a probe (a script that
// does nothing) now and then; a process whose page script loops for ever never answers it.
// Pure: the caller sends the probes, reports their answers and passes the time.
class HangWatch {
public:
    using Clock = std::chrono::steady_clock;

    // How often a probe goes out while the last one has been answered.
    static constexpr std::chrono::seconds k_probe_interval { 2 };
    // An unanswered probe this old means the process hangs: it is ended and the page reloaded,
    // as for a crash. Long enough for a page's longest honest work (a big catalogue sorted on the
    // page) and short enough that a customer facing a frozen window does not give up first.
    static constexpr std::chrono::seconds k_hang_limit { 10 };
    // An unanswered probe this old means the page cannot run the Navigate menu's reload script:
    // Reload then ends the process at once. A page that answers does so within milliseconds.
    static constexpr std::chrono::seconds k_reload_limit { 1 };

    // Whether a probe should go out now (none is awaiting its answer).
    [[nodiscard]] bool probe_due() const { return !m_outstanding_since; }
    // A probe went out at `now`; answers the probe's number, which its answer brings back.
    unsigned probe_sent(Clock::time_point now);
    // The answer to probe `probe` came (or the process ended it): the process is running.
    void answered(unsigned probe);
    // The process went (crashed or ended): no probe is awaited any more.
    void forget() { m_outstanding_since.reset(); }

    // The process has kept a probe waiting past k_hang_limit.
    [[nodiscard]] bool hung(Clock::time_point now) const { return waiting_longer_than(k_hang_limit, now); }
    // The process has kept a probe waiting past k_reload_limit (or WebKit itself says it does not
    // answer, `webkit_responsive` false).
    [[nodiscard]] bool blocks_reload(Clock::time_point now, bool webkit_responsive) const
    {
        return !webkit_responsive || waiting_longer_than(k_reload_limit, now);
    }

private:
    [[nodiscard]] bool waiting_longer_than(Clock::duration limit, Clock::time_point now) const
    {
        return m_outstanding_since && now - *m_outstanding_since > limit;
    }

    std::optional<Clock::time_point> m_outstanding_since;
    unsigned m_last_probe = 0;
};

} // namespace corvane::host
