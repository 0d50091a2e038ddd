/*
 * Round-trips data through the encoder tool and brotli_decompress, then feeds the decoder damaged
 * input. Failures come back as a result holding an error message, so the tests check that value.
 */
#include "context/assets/brotli_codec.hpp"
#include "tools/brotli_encoder/brotli_encoder.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace corvane::context {
namespace {

// The fixed seed makes each run use the same bytes, so a failure can be repeated.
std::vector<std::uint8_t> random_bytes(std::size_t size)
{
    std::mt19937 generator(42);
    // Drawn as int because the standard does not allow 8-bit types for this distribution; the
    // range 0 to 255 keeps the cast lossless.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(byte(generator));
    return bytes;
}

TEST(BrotliCodec, RoundTripsInputsAroundTheFourKibibyteChunks)
{
    // Sizes chosen so compressed input and decompressed output each fall below, on and above
    // the 4 KiB windows (random bytes do not compress, repeated text shrinks a lot).
    for (const std::size_t size : { 0u, 1u, 4095u, 4096u, 4097u, 3u * 4096u + 17u, 300000u }) {
        const auto original = random_bytes(size);
        const auto decompressed = brotli_decompress(tools::brotli_compress(original));
        ASSERT_TRUE(decompressed) << size << ": " << decompressed.error().message;
        EXPECT_EQ(*decompressed, original) << size;
    }
}

TEST(BrotliCodec, ExpandsHighlyCompressedDataFarBeyondItsCompressedSize)
{
    const std::string text(1 << 20, 'a');
    const std::vector<std::uint8_t> original(text.begin(), text.end());
    const auto compressed = tools::brotli_compress(original);
    // 1,048,576 bytes must shrink below 100, so the output is over 10,000 times the input and has
    // to be produced across many windows.
    ASSERT_LT(compressed.size(), 100u);
    const auto decompressed = brotli_decompress(compressed);
    ASSERT_TRUE(decompressed);
    EXPECT_EQ(*decompressed, original);
}

TEST(BrotliCodec, RejectsDamagedStreams)
{
    const auto compressed = tools::brotli_compress(random_bytes(10000));

    const std::vector<std::uint8_t> truncated(compressed.begin(), compressed.end() - 10);
    EXPECT_FALSE(brotli_decompress(truncated));

    // The stream itself is complete here; one extra byte after its end must be enough to refuse
    // it.
    auto with_trailing_data = compressed;
    with_trailing_data.push_back(0);
    EXPECT_FALSE(brotli_decompress(with_trailing_data));

    EXPECT_FALSE(brotli_decompress({})); // not even a stream header

    const std::vector<std::uint8_t> garbage(64, 0xFF);
    const auto result = brotli_decompress(garbage);
    ASSERT_FALSE(result);
    // The prefix tells a reader of the message which codec failed.
    EXPECT_TRUE(result.error().message.starts_with("brotli: ")) << result.error().message;
}

} // namespace
} // namespace corvane::context
