#pragma once

#include "bench/runner/bench_server.hpp"
#include "bench/runner/figure_table.hpp"
#include "bench/runner/map_watcher.hpp"
#include "bench/runner/program_run.hpp"

#include <glib.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::bench {

struct RoundsOptions {
    std::string shell; // the shell binary, built against page_url
    std::string floor; // the floor binary, given page_url
    std::string probe; // the start-up probe library (bench/probe), preloaded into both
    std::filesystem::path page_root;
    unsigned port = 0;
    unsigned rounds = 7;
    std::chrono::seconds run_bound { 120 }; // a run that has not finished by then is stopped and skipped
};

// Runs shell and floor one after the other, alternating which goes first, for the given number of
// rounds, and gathers every figure the page reports plus the phases of the program's start-up (the
// probe's marks and the window's map) and its peak resident memory after each scenario.
class BenchRounds {
public:
    explicit BenchRounds(RoundsOptions options);
    // False when the server or the display could not be had.
    bool run_all();
    [[nodiscard]] const FigureTable& table() const { return m_table; }

private:
    bool run_once(Side side, unsigned round);
    void on_report(const nlohmann::json& report);
    void record_figure(const nlohmann::json& figure);
    void record_memory(const std::string& scenario);
    void record_phases();
    static gboolean on_poll(gpointer self);

    RoundsOptions m_options;
    FigureTable m_table;
    std::unique_ptr<BenchServer> m_server;
    std::unique_ptr<MapWatcher> m_watcher;

    // The run in progress.
    Side m_side = Side::Shell;
    ProgramRun* m_run = nullptr;
    GMainLoop* m_loop = nullptr;
    bool m_done = false;
};

} // namespace corvane::bench
