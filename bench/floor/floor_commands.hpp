#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bench {

using ByteBuffer = std::vector<std::uint8_t>;

// What one command answers, and the script it leaves for the page (events), if any.
struct FloorAnswer {
    enum class Kind { Json, Bytes, Error };
    Kind kind = Kind::Json;
    std::string json; // Json and Error: the value as JSON text
    std::shared_ptr<const ByteBuffer> bytes; // Bytes: shared, so an answer never copies the pixels
    std::string script; // evaluated in the page before the answer goes out; empty for none
};

// The arguments of one request as they arrived: JSON text, or the raw body of a binary request.
// Commands parse what they read, as a hand-written handler would.
struct FloorPayload {
    std::string_view json_text; // empty: no arguments
    std::span<const std::uint8_t> bytes;
    bool is_binary = false;

    [[nodiscard]] nlohmann::json parse() const;
};

// The handful of commands the benchmark page calls, answered the way a hand-written program on
// the bare engine would: the application version, an RGBA image kept in memory and read back
// whole, and event listeners that an emit reaches through one evaluated dispatch script.
class FloorCommands {
public:
    FloorAnswer run(std::string_view key, const FloorPayload& payload);

private:
    FloorAnswer new_image(const FloorPayload& payload);
    FloorAnswer listen(const FloorPayload& payload);
    FloorAnswer emit(const FloorPayload& payload) const;

    std::shared_ptr<const ByteBuffer> m_pixels;
    std::uint32_t m_next_listener = 0;
    std::map<std::string, std::vector<std::uint32_t>, std::less<>> m_listeners; // event name -> ids
};

} // namespace corvane::bench
