/*
 * Maps HTTP request paths to files under one root directory and sends them, or a short error text,
 * through libsoup. A request enters at answer, which checks the method and calls load; load asks
 * resolve for the file and reads it whole into memory. Both the file and the error replies leave
 * through send_response. The root is the only state and is set at construction, and nothing is
 * cached, so an edited file shows up on the next request.
 */
#include "tools/static_site/static_site.hpp"

#include "context/support/glib_ptr.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

namespace corvane::tools {

namespace {

// Extensions are stored with their dot and in lower case, because content_type_for lowercases the
// file's extension before comparing.
struct ContentType {
    std::string_view extension;
    std::string_view type;
};

constexpr std::array k_content_types {
    ContentType { ".html", "text/html; charset=utf-8" },
    ContentType { ".htm", "text/html; charset=utf-8" },
    ContentType { ".css", "text/css; charset=utf-8" },
    ContentType { ".js", "text/javascript; charset=utf-8" },
    ContentType { ".mjs", "text/javascript; charset=utf-8" },
    ContentType { ".json", "application/json" },
    ContentType { ".txt", "text/plain; charset=utf-8" },
    ContentType { ".svg", "image/svg+xml" },
    ContentType { ".png", "image/png" },
    ContentType { ".jpg", "image/jpeg" },
    ContentType { ".jpeg", "image/jpeg" },
    ContentType { ".gif", "image/gif" },
    ContentType { ".webp", "image/webp" },
    ContentType { ".ico", "image/x-icon" },
    ContentType { ".woff2", "font/woff2" },
    ContentType { ".wasm", "application/wasm" },
};

// Splits a decoded path into segments, refusing any that could leave the root.
std::optional<std::filesystem::path> relative_path_of(std::string_view decoded)
{
    // Empty and "." segments are dropped, so "/a//./b" gives "a/b" and "/" gives an empty path.
    // Losing the leading slash matters: appending an absolute path to the root would replace the
    // root.
    std::filesystem::path relative;
    std::size_t start = 0;
    // The "<=" allows a last, empty segment: for "a/" start reaches 2, the size, and then 3, which
    // ends the loop.
    while (start <= decoded.size()) {
        std::size_t end = decoded.find('/', start);
        if (end == std::string_view::npos)
            end = decoded.size();
        std::string_view segment = decoded.substr(start, end - start);
        // Only an exact ".." is refused, so "..a" is an ordinary name, while "a/../b" is refused
        // although it would stay inside.
        if (segment == "..")
            return std::nullopt;
        if (!segment.empty() && segment != ".")
            relative /= std::string(segment);
        start = end + 1;
    }
    return relative;
}

} // namespace

StaticSite::StaticSite(std::filesystem::path root)
    : m_root(std::move(root))
{
}

std::optional<std::filesystem::path> StaticSite::resolve(std::string_view request_path) const
{
    // An encoded "/" would let one segment hide a separator; g_uri_unescape_segment refuses it
    // (and NUL) when "/" is listed as illegal.
    std::string encoded(request_path);
    // Decoding comes before splitting, so "%2e%2e" is already ".." when the segments are checked.
    // Malformed escapes also give null.
    context::GCharPtr decoded(g_uri_unescape_segment(encoded.data(), encoded.data() + encoded.size(), "/"));
    if (!decoded)
        return std::nullopt;
    auto relative = relative_path_of(decoded.get());
    if (!relative)
        return std::nullopt;

    std::filesystem::path file = m_root / *relative;
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        file /= "index.html";
    // An error in either check counts as false, so a directory without index.html, a device or an
    // unreadable path all end as empty.
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    return file;
}

std::optional<StaticFile> StaticSite::load(std::string_view request_path) const
{
    auto file = resolve(request_path);
    if (!file)
        return std::nullopt;
    std::ifstream stream(*file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream body;
    // An empty file sets the fail bit on body, but str() still returns an empty string, so it is
    // served as such.
    body << stream.rdbuf();
    return StaticFile { std::string(content_type_for(*file)), std::move(body).str() };
}

void StaticSite::answer(SoupServerMessage* message) const
{
    std::string_view method = soup_server_message_get_method(message);
    if (method != "GET" && method != "HEAD") {
        soup_message_headers_replace(soup_server_message_get_response_headers(message), "Allow", "GET, HEAD");
        send_response(
            message, SOUP_STATUS_METHOD_NOT_ALLOWED, "text/plain; charset=utf-8", "method not allowed\n");
        return;
    }
    const char* path = g_uri_get_path(soup_server_message_get_uri(message));
    // A refused path, a missing file and a failed open all become the same 404. HEAD takes this
    // route too; libsoup leaves the body out.
    auto file = load(path ? path : "/");
    if (!file) {
        send_response(message, SOUP_STATUS_NOT_FOUND, "text/plain; charset=utf-8", "not found\n");
        return;
    }
    send_response(message, SOUP_STATUS_OK, file->content_type, file->body);
}

std::string_view StaticSite::content_type_for(const std::filesystem::path& file)
{
    // Only the last suffix counts: "app.min.JS" gives ".JS", then ".js".
    std::string extension = file.extension().string();
    for (char& c : extension)
        c = g_ascii_tolower(c);
    for (const auto& entry : k_content_types) {
        if (entry.extension == extension)
            return entry.type;
    }
    return "application/octet-stream";
}

void send_response(
    SoupServerMessage* message, unsigned status, std::string_view content_type, std::string_view body)
{
    soup_server_message_set_status(message, status, nullptr);
    soup_message_headers_replace(
        soup_server_message_get_response_headers(message), "Cache-Control", "no-cache");
    std::string type(content_type);
    // The type is copied above because a string_view need not end in NUL. The body is copied by
    // libsoup because the caller's buffer may be gone before the reply is written.
    soup_server_message_set_response(message, type.c_str(), SOUP_MEMORY_COPY, body.data(), body.size());
}

} // namespace corvane::tools
