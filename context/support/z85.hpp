#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvane::context {

// Z85 encoding (ZeroMQ RFC 32). The input length must be a multiple of 4; otherwise nothing is returned.
std::optional<std::string> z85_encode(std::span<const std::uint8_t> bytes);

} // namespace corvane::context
