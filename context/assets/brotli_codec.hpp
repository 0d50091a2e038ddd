#pragma once

#include "context/support/result.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace corvane::context {

// Decompresses a complete Brotli (RFC 7932) stream. (The encoder that builds asset tables is a
// tool of the tests and benchmarks: tools/brotli_encoder, never linked into the program.)
// Truncated or corrupt input is an error.
Result<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> compressed);

} // namespace corvane::context
