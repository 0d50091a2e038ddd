#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace corvane::bridge {

// The result of one page command: JSON text, raw bytes or an error value. JSON travels as the
// text it was produced as (compact), so an answer is never parsed and serialised again.
class BridgeResponse {
public:
    struct Json {
        std::string text;
    };
    struct Raw {
        std::vector<std::uint8_t> bytes;
    };
    struct Error {
        std::string json; // the error value as JSON text; refusals are JSON strings
    };

    static BridgeResponse json(std::string text) { return BridgeResponse(Json { std::move(text) }); }
    static BridgeResponse raw(std::vector<std::uint8_t> bytes)
    {
        return BridgeResponse(Raw { std::move(bytes) });
    }
    // An error whose value is `message` as a JSON string: how every refusal reaches a page.
    static BridgeResponse error_message(std::string_view message);

    const std::variant<Json, Raw, Error>& value() const { return m_value; }
    std::variant<Json, Raw, Error>& value() { return m_value; }

private:
    template <typename T>
    explicit BridgeResponse(T value)
        : m_value(std::move(value))
    {
    }
    std::variant<Json, Raw, Error> m_value;
};

} // namespace corvane::bridge
