#include "tools/brotli_encoder/brotli_encoder.hpp"

#include <brotli/encode.h>

namespace corvane::tools {

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> output(BrotliEncoderMaxCompressedSize(bytes.size()));
    std::size_t size = output.size();
    // Cannot fail with a buffer of the maximal compressed size.
    BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
        bytes.data(), &size, output.data());
    output.resize(size);
    return output;
}

} // namespace corvane::tools
