#pragma once

#include "context/support/result.hpp"
#include "tests/support/build_kind.hpp"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace corvane::testing {

// One request as the store saw it. Header names are lower case.
struct StoreRequest {
    std::string method;
    std::string path; // still percent-encoded, as sent
    std::string query; // without "?"
    std::map<std::string, std::string> headers;
    std::string body;

    // The header's value, or "" when absent.
    [[nodiscard]] std::string header(std::string_view lower_case_name) const;
    // The decoded value of one query parameter.
    [[nodiscard]] std::optional<std::string> query_value(std::string_view name) const;
};

struct StoreResponse {
    unsigned status = 200;
    std::string content_type = "text/html; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    static StoreResponse redirect(std::string location, unsigned status = 303);
};

// The certificate an https store presents: PEM files of its chain and of its key.
struct StoreCertificate {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

using StoreHandler = std::function<StoreResponse(const StoreRequest&)>;
// What a page posted to /report (see tests/gui/store/report.js for the fields it sends).
using Report = nlohmann::json;
using ReportPredicate = std::function<bool(const Report&)>;

// A string field of a report, or "" when it is missing or not a string.
[[nodiscard]] std::string report_text(const Report& report, std::string_view key);

// How long the helpers wait for something the shell should do before giving up. A bound that
// keeps a broken shell from hanging the suite, not a measurement: passing tests never reach it.
inline constexpr std::chrono::milliseconds k_wait_bound = std::chrono::seconds(60) * k_sanitizer_slowdown;

// The loopback store the GUI tests point the shell at. It listens on the compiled store address
// (and on the same port of 127.0.0.2, a second origin), or, started with a certificate, over https
// on the https test shell's address (https_store_url(), on 127.0.0.1 and ::1), on a thread of its own
// with its own main context, and serves tests/gui/store. Built in:
//   /report      pages POST a JSON report (or GET with ?json=...); tests wait for them
//   /set-cookie  ?name=&value= sets a persistent cookie (one day) and shows cookie.html
// Handlers added by a test take precedence over files. Every request is counted and logged.
class TestStore {
    struct ServedDirectory;

public:
    // Fails when the port cannot be had; while another run of the GUI tests on this machine holds
    // it, waits (bounded) for it to be released.
    static Result<std::unique_ptr<TestStore>> start(std::optional<StoreCertificate> https = std::nullopt);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // store_url() / other_origin_url() joined with a path relative to the root ("page2.html").
    [[nodiscard]] static std::string url(std::string_view relative = "");
    [[nodiscard]] static std::string other_origin(std::string_view relative = "");

    // Serves `path` (exact match, e.g. "/" or "/topic/page") with the handler, on the store thread.
    void add_handler(std::string path, StoreHandler handler);
    void remove_handler(const std::string& path);
    // Serves the files under `root` (a site of its own, such as the demo store) ahead of
    // tests/gui/store, whose /report.js stays reachable. Its HTML pages get `head_addition`
    // inserted before "</head>", so a test can add its own scripts to pages it does not own.
    void serve_directory(std::filesystem::path root, std::string head_addition = {});
    // Requests for `path` (exact match) get no answer until release(path): they are counted and
    // logged at once, then answered as usual on release. The store keeps serving everything else,
    // so a page can be kept from committing while reports still arrive. A store going away closes
    // the connections of what it still holds.
    void hold(std::string path);
    void release(const std::string& path);
    // The static file at `path` as a response, for handlers that decorate a page.
    [[nodiscard]] std::optional<StoreResponse> file_response(std::string_view path) const;

    // Takes the oldest report not yet taken that matches; waits up to `bound` for one to arrive.
    std::optional<Report> wait_for_report(
        const ReportPredicate& matches, std::chrono::milliseconds bound = k_wait_bound);
    // Same, for a report whose "kind" is `kind` and, when given, whose "path" is `path`.
    std::optional<Report> wait_for_report(
        std::string_view kind, std::string_view path = {}, std::chrono::milliseconds bound = k_wait_bound);
    // Every report received so far, taken or not.
    [[nodiscard]] std::vector<Report> reports() const;

    // Requests seen for a path (any method), and a wait until there have been at least `count`.
    [[nodiscard]] std::size_t request_count(std::string_view path) const;
    bool wait_for_request_count(
        std::string_view path, std::size_t count, std::chrono::milliseconds bound = k_wait_bound);
    [[nodiscard]] std::vector<StoreRequest> requests(std::string_view path) const;
    // Requests seen for any path.
    [[nodiscard]] std::size_t total_request_count() const;

private:
    struct Server;
    TestStore();
    void record(const StoreRequest& request);
    [[nodiscard]] bool is_held(std::string_view path) const;
    StoreResponse respond(const StoreRequest& request);
    StoreResponse accept_report(const StoreRequest& request);
    [[nodiscard]] std::optional<StoreResponse> served_file(std::string_view path) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::shared_ptr<StoreHandler>, std::less<>> m_handlers;
    std::set<std::string, std::less<>> m_held_paths;
    std::shared_ptr<const ServedDirectory> m_served;
    std::map<std::string, std::vector<StoreRequest>, std::less<>> m_requests;
    std::vector<Report> m_all_reports;
    std::deque<Report> m_untaken_reports;

    std::unique_ptr<Server> m_server;
    std::thread m_thread;
};

} // namespace corvane::testing
