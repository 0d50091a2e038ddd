/*
 * Blocking HTTP requests over one libsoup session, and a way to find a TCP port for a helper
 * service. A request turns its optional JSON body into bytes, sends it, waits, and copies status
 * and answer into a reply. A reply with an HTTP error status still counts as a success; an Error
 * means a bad address or an exchange that broke off.
 */
#include "tests/support/http_client.hpp"

namespace corvane::testing {

nlohmann::json HttpReply::json() const
{
    return nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
}

HttpClient::HttpClient()
    : m_session(context::GObjectPtr<SoupSession>::adopt(soup_session_new()))
{
}

Result<HttpReply> HttpClient::request(std::string_view method, const std::string& url,
    const std::optional<nlohmann::json>& body, std::chrono::seconds bound)
{
    std::string method_text(method);
    auto message
        = context::GObjectPtr<SoupMessage>::adopt(soup_message_new(method_text.c_str(), url.c_str()));
    // libsoup gives null for a URL it cannot parse.
    if (!message)
        return Error("not an address: " + url);
    if (body) {
        std::string text = body->dump();
        context::GBytesPtr bytes(g_bytes_new(text.data(), text.size()));
        soup_message_set_request_body_from_bytes(
            message.get(), "application/json; charset=utf-8", bytes.get());
    }
    // The idle I/O timeout bounds the wait for an answer that never comes.
    soup_session_set_timeout(m_session.get(), static_cast<guint>(bound.count()));
    GError* raw_error = nullptr;
    context::GBytesPtr answer(
        soup_session_send_and_read(m_session.get(), message.get(), nullptr, &raw_error));
    if (!answer) {
        context::GErrorPtr error(raw_error);
        return Error(method_text + " " + url + ": " + error->message);
    }
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(answer.get(), &size));
    // GBytes may hand out null data when it is empty, and std::string must not be built from null.
    return HttpReply { soup_message_get_status(message.get()),
        data ? std::string(data, size) : std::string() };
}

std::optional<std::uint16_t> free_loopback_port()
{
    GError* raw_error = nullptr;
    auto socket = context::GObjectPtr<GSocket>::adopt(
        g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, &raw_error));
    context::GErrorPtr error(raw_error);
    if (!socket)
        return std::nullopt;
    // Port 0 lets the kernel choose, so the number is known only after the bind and is read back
    // from the socket.
    auto address
        = context::GObjectPtr<GSocketAddress>::adopt(g_inet_socket_address_new_from_string("127.0.0.1", 0));
    if (!g_socket_bind(socket.get(), address.get(), FALSE, nullptr))
        return std::nullopt;
    auto bound
        = context::GObjectPtr<GSocketAddress>::adopt(g_socket_get_local_address(socket.get(), nullptr));
    if (!bound)
        return std::nullopt;
    auto port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound.get()));
    // Closing releases the port for the helper service. Nothing reserves it from here on, so start
    // the service soon.
    g_socket_close(socket.get(), nullptr);
    return port;
}

} // namespace corvane::testing
