#pragma once

#include "tools/static_site/static_site.hpp"

#include <libsoup/soup.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::bench {

// The loopback HTTP server both programs load the benchmark page from, on the default main
// context. Serves bench/page; the page learns which program it runs in from GET /bench/run and
// posts its figures to POST /bench/report. The channel page is served with a content security
// policy that lets the page reach this server only, so requests to the custom scheme fail and the
// page bridge falls back to the message channel. Pages are cross-origin isolated (see answer()).
class BenchServer {
public:
    using ReportHandler = std::function<void(const nlohmann::json&)>;

    BenchServer(std::filesystem::path page_root, ReportHandler on_report);
    ~BenchServer();
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    // Listens on 127.0.0.1:port; false (with the reason on standard error) when it cannot.
    bool listen(unsigned port);
    // What GET /bench/run answers from now on: { "side": side }.
    void set_side(std::string side) { m_side = std::move(side); }

private:
    static void on_request(
        SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self);
    void answer(SoupServerMessage* message, const std::string& path);

    tools::StaticSite m_site;
    ReportHandler m_on_report;
    std::string m_side;
    SoupServer* m_server; // owned
};

} // namespace corvane::bench
