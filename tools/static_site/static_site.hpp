#pragma once

#include <libsoup/soup.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::tools {

// One file read from the site, ready to be sent.
struct StaticFile {
    std::string content_type;
    std::string body;
};

// A directory served read-only over HTTP. Only files inside the root are reachable: the request
// path is percent-decoded once and any "..", encoded "/" or NUL is refused rather than normalised.
class StaticSite {
public:
    explicit StaticSite(std::filesystem::path root);

    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }

    // The file a request path (as sent, still percent-encoded) names: "/" and directories map to
    // their index.html. Empty when the path is refused or no such regular file exists.
    [[nodiscard]] std::optional<std::filesystem::path> resolve(std::string_view request_path) const;
    [[nodiscard]] std::optional<StaticFile> load(std::string_view request_path) const;

    // Answers a GET or HEAD on the message: 200 with the file, 404 when there is none, 405 for
    // other methods. The answer carries "Cache-Control: no-cache" so reloads always reach us.
    void answer(SoupServerMessage* message) const;

    // The content type for a file name, by extension; "application/octet-stream" when unknown.
    [[nodiscard]] static std::string_view content_type_for(const std::filesystem::path& file);

private:
    std::filesystem::path m_root;
};

// Sets status, content type, body and the no-cache header of a server message.
void send_response(
    SoupServerMessage* message, unsigned status, std::string_view content_type, std::string_view body);

} // namespace corvane::tools
