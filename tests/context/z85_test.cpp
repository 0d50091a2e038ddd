/*
 * Checks z85_encode against a known vector, a repeated block and two edge lengths, three bytes and
 * none.
 */
#include "context/support/z85.hpp"

#include <array>
#include <gtest/gtest.h>

namespace corvane::context {
namespace {

TEST(Z85, EncodesTheReferenceVector)
{
    // The test vector of ZeroMQ RFC 32.
    constexpr std::array<std::uint8_t, 8> bytes { 0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B };
    EXPECT_EQ(z85_encode(bytes), "HelloWorld");
}

TEST(Z85, SixteenBytesGiveTwentyCharacters)
{
    std::array<std::uint8_t, 16> bytes {};
    bytes.fill(0xFF);
    // Four bytes become five characters, so the four equal groups give the same five characters,
    // "%nSc0", four times over.
    auto text = z85_encode(bytes);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "%nSc0%nSc0%nSc0%nSc0");
}

TEST(Z85, RejectsLengthsThatAreNotAMultipleOfFour)
{
    constexpr std::array<std::uint8_t, 3> bytes { 1, 2, 3 };
    EXPECT_FALSE(z85_encode(bytes));
    EXPECT_EQ(z85_encode(std::span<const std::uint8_t> {}), "");
}

} // namespace
} // namespace corvane::context
