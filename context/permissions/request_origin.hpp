#pragma once

#include <optional>
#include <string>
#include <utility>

namespace corvane::context {

// Where a command request comes from, as the bridge classified the page: one of the shell's own
// pages (Local), or any other page (Remote), which carries the page's full address.
class RequestOrigin {
public:
    static RequestOrigin local() { return RequestOrigin(std::nullopt); }
    static RequestOrigin remote(std::string url) { return RequestOrigin(std::move(url)); }

    [[nodiscard]] bool is_local() const { return !m_url.has_value(); }
    // The page's address for a Remote request; null for Local.
    [[nodiscard]] const std::string* remote_url() const { return m_url ? &*m_url : nullptr; }

    friend bool operator==(const RequestOrigin&, const RequestOrigin&) = default;

private:
    explicit RequestOrigin(std::optional<std::string> url)
        : m_url(std::move(url))
    {
    }

    std::optional<std::string> m_url;
};

} // namespace corvane::context
