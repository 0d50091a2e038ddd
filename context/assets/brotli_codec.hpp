#pragma once

#include "context/support/result.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace corvane::context {

// Decompresses a complete Brotli (RFC 7932) stream. Truncated or corrupt input is an error.
Result<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> compressed);

// Compresses bytes into one Brotli stream; used to build asset tables.
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> bytes);

}  // namespace corvane::context
