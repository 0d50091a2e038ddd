#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::context {

// Header fields in arrival order; names compare case-insensitively.
class HttpHeaders {
public:
    HttpHeaders() = default;
    explicit HttpHeaders(std::vector<std::pair<std::string, std::string>> fields)
        : m_fields(std::move(fields))
    {
    }

    void append(std::string name, std::string value)
    {
        m_fields.emplace_back(std::move(name), std::move(value));
    }
    // Replaces every field of that name with one field.
    void set(std::string_view name, std::string value);
    std::optional<std::string_view> get(std::string_view name) const;
    bool contains(std::string_view name) const { return get(name).has_value(); }

    const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

// A request on one of the shell's custom URI schemes, as handed to its handler.
struct SchemeRequest {
    std::string uri;
    std::string method = "GET";
    HttpHeaders headers;
    std::vector<std::uint8_t> body;
};

// The handler's answer, applied to WebKit's request on the UI thread.
struct SchemeResponse {
    std::uint16_t status = 200;
    HttpHeaders headers;
    std::vector<std::uint8_t> body;
};

} // namespace corvane::context
