/*
 * Drives the measurement: each run starts one program, then sits in a main loop on the default
 * context while the page's reports arrive through the server and land in the figure table. The
 * loop ends when the page says it is done, when the program exits or when the time bound passes.
 * The side, run, loop and done flag describe the single run in progress and are shared by the
 * callbacks, so runs never overlap. The server and the map watcher must exist before the first
 * run.
 */
#include "bench/runner/bench_rounds.hpp"

#include <gio/gio.h>

#include <cstdio>
#include <iostream>

namespace corvane::bench {

namespace {

// How far the shell's median peak may lie above the floor's: with a floor of 200 MiB, 205 still
// meets the target.
constexpr double k_memory_margin_mib = 5;

// The phases of start-up in the order a program passes them: the probe's mark (empty: the window's
// map, seen on the display) and the row it fills. Each counts from the process's creation.
struct Phase {
    const char* mark;
    const char* figure;
};
constexpr Phase k_phases[] = {
    { "main", "start-up: exec -> main" },
    { "gtk-init", "start-up: context built (GTK init begins)" },
    { "gtk-up", "start-up: GTK up" },
    { "", "start-up: window mapped" },
    { "webview-created", "start-up: web view created" },
    { "load-started", "start-up: load started" },
    { "load-committed", "start-up: load committed (UI process)" },
    { "load-finished", "start-up: load finished (UI process)" },
};

// Declaring a row and adding its samples both go through here, because the table matches rows by
// name and the two must agree.
Figure phase_figure(const Phase& phase)
{
    return Figure { phase.figure, "ms", Better::Lower, {}, {}, {} };
}

const char* side_name(Side side)
{
    return side == Side::Shell ? "shell" : "floor";
}

// The page's target: { "atMost": r } or { "atLeast": r } for a ratio shell / floor.
Target target_of(const nlohmann::json& figure)
{
    // If both bounds are given, "atMost" wins; a missing or non-object target leaves the figure
    // without a verdict.
    const auto found = figure.find("target");
    if (found == figure.end() || !found->is_object())
        return {};
    if (found->contains("atMost"))
        return Target { Target::Kind::RatioAtMost, found->value("atMost", 0.0) };
    if (found->contains("atLeast"))
        return Target { Target::Kind::RatioAtLeast, found->value("atLeast", 0.0) };
    return {};
}

// Starts the desktop settings portal on the session bus by asking it what the shell asks at window
// creation. On a desktop the portal is always running; under a fresh dbus-run-session its start-up
// (about half a second) would fall on whichever program asks first, the shell of round 1.
void start_settings_portal()
{
    // Errors are dropped here and below: without a session bus or a portal the rounds still run.
    // The call blocks for up to 10 seconds.
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return;
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(bus, "org.freedesktop.portal.Desktop",
        "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "Read",
        g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"), nullptr, G_DBUS_CALL_FLAGS_NONE,
        10000, nullptr, nullptr); // the answer does not matter, only that the portal is up
}

} // namespace

BenchRounds::BenchRounds(RoundsOptions options)
    : m_options(std::move(options))
{
    // Page figures arrive during a run and phases are recorded only at its end, so without these
    // early rows the phases would print below the page's figures.
    for (const Phase& phase : k_phases)
        m_table.declare(phase_figure(phase));
}

bool BenchRounds::run_all()
{
    m_server = std::make_unique<BenchServer>(
        m_options.page_root, [this](const nlohmann::json& report) { on_report(report); });
    if (!m_server->listen(m_options.port))
        return false;
    m_watcher = MapWatcher::open();
    if (!m_watcher) {
        std::fputs("corvane-bench: no X display (run it under xvfb-run)\n", stderr);
        return false;
    }
    start_settings_portal();
    for (unsigned round = 1; round <= m_options.rounds; ++round) {
        // With 7 rounds the shell goes first in 1, 3, 5 and 7, the floor in 2, 4 and 6. The result
        // of a run is not checked: a failed one prints its reason and the next one starts.
        const bool shell_first = round % 2 == 1;
        run_once(shell_first ? Side::Shell : Side::Floor, round);
        run_once(shell_first ? Side::Floor : Side::Shell, round);
    }
    return true;
}

bool BenchRounds::run_once(Side side, unsigned round)
{
    const std::string address = "http://127.0.0.1:" + std::to_string(m_options.port) + "/";
    // Set before the program starts, since the page may ask for its side as soon as it loads.
    m_server->set_side(side_name(side));
    auto run = ProgramRun::start(side == Side::Shell ? std::vector<std::string> { m_options.shell }
                                                     : std::vector<std::string> { m_options.floor, address },
        m_options.probe);
    if (!run) {
        std::fprintf(stderr, "corvane-bench: round %u: cannot start the %s\n", round, side_name(side));
        return false;
    }
    m_watcher->watch(run->pid());
    m_side = side;
    m_run = run.get();
    m_done = false;
    m_loop = g_main_loop_new(nullptr, FALSE);
    const guint poll = g_timeout_add(100, on_poll, this);
    // Lives on this stack frame, so its timeout must have fired or been removed before the
    // function returns.
    struct Bound {
        GMainLoop* loop;
        bool reached = false;
    } bound { m_loop };
    const guint bound_source = g_timeout_add_seconds(
        static_cast<guint>(m_options.run_bound.count()),
        [](gpointer data) -> gboolean {
            auto* reached = static_cast<Bound*>(data);
            reached->reached = true;
            g_main_loop_quit(reached->loop);
            return G_SOURCE_REMOVE;
        },
        &bound);
    g_main_loop_run(m_loop);
    // Needs the run and its watcher data, so it comes before m_run is cleared; an unfinished run
    // adds no phases.
    if (m_done)
        record_phases();
    // The poll source always continues and is still attached here. The bound source removes itself
    // when it fires, and GLib complains about removing an id that no longer exists, hence the
    // check.
    g_source_remove(poll);
    if (!bound.reached)
        g_source_remove(bound_source);
    g_main_loop_unref(m_loop);
    m_loop = nullptr;
    // The local `run` owns the object; clearing the pointer keeps a late report from reaching it
    // after this function returns.
    m_run = nullptr;

    const bool finished = m_done;
    if (!finished) {
        std::fprintf(stderr, "corvane-bench: round %u: the %s %s before the page finished; skipped\n", round,
            side_name(side), run->has_exited() ? "exited" : "timed out");
        std::cerr << run->error_tail() << "\n";
    } else {
        std::fprintf(stderr, "corvane-bench: round %u: %s done\n", round, side_name(side));
    }
    return finished;
}

// Notices within about 100 ms that the program is gone; otherwise a crash would hold the round
// until the time bound.
gboolean BenchRounds::on_poll(gpointer self)
{
    auto* rounds = static_cast<BenchRounds*>(self);
    if (rounds->m_run && rounds->m_run->has_exited())
        g_main_loop_quit(rounds->m_loop);
    return G_SOURCE_CONTINUE;
}

void BenchRounds::on_report(const nlohmann::json& report)
{
    if (!m_run)
        return;
    // The closing report only ends the loop; figures in it would not be read.
    if (report.value("done", false)) {
        m_done = true;
        g_main_loop_quit(m_loop);
        return;
    }
    const std::string scenario = report.value("scenario", std::string("?"));
    if (report.contains("unavailable")) {
        // Memory after work that was not done compares nothing: leave it out.
        m_table.mark_unavailable(m_side, scenario, report.value("unavailable", std::string()));
        return;
    }
    if (report.contains("figures") && report["figures"].is_array()) {
        for (const auto& figure : report["figures"])
            record_figure(figure);
    }
    // Taken as the report arrives, so the reading belongs to the scenario just finished, even if
    // it brought no figures.
    record_memory(scenario);
}

void BenchRounds::record_figure(const nlohmann::json& figure)
{
    if (!figure.is_object())
        return;
    // Anything other than "higher", including a missing entry, counts as lower is better.
    Figure description { figure.value("name", std::string("?")), figure.value("unit", std::string()),
        figure.value("better", std::string("lower")) == "higher" ? Better::Higher : Better::Lower,
        target_of(figure), {}, {} };
    // An epoch (ms since 1970, the page's clock) becomes ms since the process was started.
    if (figure.contains("epoch") && figure["epoch"].is_number()) {
        // started_at() is in microseconds, the epoch in milliseconds: a start at 5,000,000 and an
        // epoch of 5,850 give 850 ms. The epoch takes precedence over "value"; a figure with
        // neither adds nothing.
        const double started_ms = static_cast<double>(m_run->started_at()) / 1000.0;
        m_table.add(m_side, description, figure["epoch"].get<double>() - started_ms);
    } else if (figure.contains("value") && figure["value"].is_number()) {
        m_table.add(m_side, description, figure["value"].get<double>());
    }
}

void BenchRounds::record_phases()
{
    const ProbeMarks marks = m_run->probe_marks();
    for (const Phase& phase : k_phases) {
        // Starts from the window's map time, which stays only for the phase with the empty mark.
        // For the others the probe's mark replaces it, or nothing if the program never reached it,
        // and a phase without a time gets no sample.
        std::optional<std::int64_t> at = m_watcher->mapped_at();
        if (*phase.mark != '\0') {
            const auto found = marks.find(phase.mark);
            at = found == marks.end() ? std::nullopt : std::optional(found->second);
        }
        if (at)
            m_table.add(m_side, phase_figure(phase), static_cast<double>(*at - m_run->started_at()) / 1000.0);
    }
}

void BenchRounds::record_memory(const std::string& scenario)
{
    // No reading means no sample, not a zero that would pull the median down. KiB become MiB:
    // 204800 gives 200.
    const auto kib = m_run->peak_resident_kib();
    if (!kib)
        return;
    m_table.add(m_side,
        Figure { "peak RSS after " + scenario, "MiB", Better::Lower,
            Target { Target::Kind::DifferenceAtMost, k_memory_margin_mib }, {}, {} },
        static_cast<double>(*kib) / 1024.0);
}

} // namespace corvane::bench
