/*
 * Answers the benchmark page's HTTP requests through one libsoup handler. on_request recovers the
 * object from the user data and passes the request to answer, which handles the two /bench paths
 * itself and leaves the rest to the static site, adding headers to its response. Reports reach the
 * owner through m_on_report, called synchronously inside the request handler.
 */
#include "bench/runner/bench_server.hpp"

#include <cstdio>

namespace corvane::bench {

namespace {

constexpr const char* k_channel_page = "/channel.html";
// connect-src governs script connections such as fetch; 'self' still lets the page post its report
// to this server.
constexpr const char* k_channel_policy = "connect-src 'self'";

} // namespace

BenchServer::BenchServer(std::filesystem::path page_root, ReportHandler on_report)
    : m_site(std::move(page_root))
    , m_on_report(std::move(on_report))
    , m_server(soup_server_new("server-header", "corvane-bench ", nullptr))
{
    // A null path makes this the default handler for every path. libsoup keeps the raw this
    // pointer, so the object must stay at its address.
    soup_server_add_handler(m_server, nullptr, on_request, this, nullptr);
}

BenchServer::~BenchServer()
{
    soup_server_disconnect(m_server);
    g_object_unref(m_server);
}

bool BenchServer::listen(unsigned port)
{
    g_autoptr(GSocketAddress) address
        = g_inet_socket_address_new_from_string("127.0.0.1", static_cast<guint>(port));
    g_autoptr(GError) error = nullptr;
    if (!soup_server_listen(m_server, address, static_cast<SoupServerListenOptions>(0), &error)) {
        std::fprintf(stderr, "corvane-bench: cannot listen on 127.0.0.1:%u: %s\n", port, error->message);
        return false;
    }
    return true;
}

void BenchServer::on_request(
    SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self)
{
    static_cast<BenchServer*>(self)->answer(message, path ? path : "/");
}

void BenchServer::answer(SoupServerMessage* message, const std::string& path)
{
    const std::string method = soup_server_message_get_method(message);
    // Read on each request, so the reply follows the latest set_side, for example
    // {"side":"floor"}.
    if (path == "/bench/run") {
        tools::send_response(
            message, SOUP_STATUS_OK, "application/json", nlohmann::json { { "side", m_side } }.dump());
        return;
    }
    if (path == "/bench/report" && method == "POST") {
        SoupMessageBody* body = soup_server_message_get_request_body(message);
        g_autoptr(GBytes) bytes = soup_message_body_flatten(body);
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        // With exceptions off, malformed or empty input yields a discarded value. That is not an
        // object, so the handler is not called, though the page still gets its 204.
        auto report = nlohmann::json::parse(data, data + size, nullptr, false);
        tools::send_response(message, SOUP_STATUS_NO_CONTENT, "text/plain", "");
        if (report.is_object())
            m_on_report(report);
        return;
    }
    m_site.answer(message);
    // Done after the site has answered, so that replace overrides any value of the same name it
    // set.
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    // Cross-origin isolation gives the page's clock a 20 µs resolution instead of 1 ms, fine enough
    // for per-call times. Both programs get the same pages, so the cost is the same on both sides.
    soup_message_headers_replace(headers, "Cross-Origin-Opener-Policy", "same-origin");
    soup_message_headers_replace(headers, "Cross-Origin-Embedder-Policy", "require-corp");
    if (path == k_channel_page)
        soup_message_headers_replace(headers, "Content-Security-Policy", k_channel_policy);
}

} // namespace corvane::bench
