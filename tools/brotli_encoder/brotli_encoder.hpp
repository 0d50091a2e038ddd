#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace corvane::tools {

// Compresses bytes into one Brotli (RFC 7932) stream, as asset tables store their files. For tests
// and benchmarks only: the shipped program decodes and never links the encoder.
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> bytes);

} // namespace corvane::tools
