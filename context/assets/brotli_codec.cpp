#include "context/assets/brotli_codec.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace corvane::context {

namespace {

// Output goes through a fixed 4 KiB window so a large entry never needs a second full-size buffer.
constexpr std::size_t k_chunk_size = 4096;

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

} // namespace

Result<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> compressed)
{
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder)
        return Error("brotli: out of memory");

    std::vector<std::uint8_t> output;
    output.reserve(compressed.size()); // a first guess; the vector grows as the stream expands
    std::array<std::uint8_t, k_chunk_size> output_chunk {};

    // The input is handed over in 4 KiB slices straight from the caller's bytes.
    const std::uint8_t* next_in = compressed.data();
    std::size_t not_yet_offered = compressed.size();
    std::size_t available_in = 0;
    for (;;) {
        if (available_in == 0 && not_yet_offered > 0) {
            available_in = std::min(k_chunk_size, not_yet_offered);
            not_yet_offered -= available_in;
        }
        std::size_t available_out = output_chunk.size();
        std::uint8_t* next_out = output_chunk.data();
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        output.insert(output.end(), output_chunk.data(), next_out);

        switch (result) {
        case BROTLI_DECODER_RESULT_SUCCESS:
            if (available_in != 0 || not_yet_offered != 0)
                return Error("brotli: trailing data after the end of the stream");
            return output;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
            break;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
            if (not_yet_offered == 0)
                return Error("brotli: truncated stream");
            break;
        case BROTLI_DECODER_RESULT_ERROR:
        default:
            return Error(
                std::string("brotli: ") + BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get())));
        }
    }
}

} // namespace corvane::context
