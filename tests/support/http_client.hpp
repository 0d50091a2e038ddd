#pragma once

#include "context/support/glib_ptr.hpp"
#include "context/support/result.hpp"

#include <libsoup/soup.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::testing {

struct HttpReply {
    unsigned status = 0;
    std::string body;

    // The body as JSON; a discarded value when it is not JSON.
    [[nodiscard]] nlohmann::json json() const;
};

// A small blocking HTTP client over a SoupSession, for talking to local services from a test
// (WebKitWebDriver). Use it on the thread that created it.
class HttpClient {
public:
    HttpClient();

    // Sends `method` to `url`, with `body` as JSON when given. Fails when the service does not
    // answer within `bound` (a wait bound, so that a service that never answers fails the test).
    Result<HttpReply> request(std::string_view method, const std::string& url,
        const std::optional<nlohmann::json>& body, std::chrono::seconds bound);

private:
    context::GObjectPtr<SoupSession> m_session;
};

// A TCP port on 127.0.0.1 that was free a moment ago (the system picked it), for a helper service.
std::optional<std::uint16_t> free_loopback_port();

} // namespace corvane::testing
