#include "context/support/percent.hpp"
#include "tests/support/bytes.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::context {
namespace {

using testing::bytes_of;

struct DecodeCase {
    std::string_view encoded;
    std::string_view decoded;
};

TEST(PercentDecode, DecodesEscapesAndLeavesEverythingElse)
{
    using namespace std::string_view_literals;
    const DecodeCase cases[] = {
        { "", "" }, { "plain/path.html", "plain/path.html" }, { "a%20b", "a b" },
        { "%2f%2F", "//" }, // either case of hex digit
        { "%41%42c", "ABc" }, { "a+b", "a+b" }, // "+" is not a space in a path
        { "100%", "100%" }, // a lone "%" at the end
        { "%4", "%4" }, // one digit only
        { "%zz%4g", "%zz%4g" }, // not hex
        { "%%41", "%A" }, // the first "%" is literal, the second starts an escape
        { "%00x", "\0x"sv }, // NUL is a byte like any other
        { "%E2%82%AC", "\xE2\x82\xAC" }, // multi-byte UTF-8 passes through as bytes
        { "%FF", "\xFF" }, // invalid UTF-8 is kept as bytes
    };
    for (const auto& [encoded, decoded] : cases)
        EXPECT_EQ(percent_decode(encoded), bytes_of(decoded)) << encoded;
}

struct LossyCase {
    std::string_view bytes;
    std::string_view text;
};

TEST(Utf8Lossy, ReplacesEachMaximalIllFormedSubsequenceOnce)
{
    using namespace std::string_view_literals;
    const LossyCase cases[] = {
        { "", "" },
        { "ascii", "ascii" },
        { "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9" }, // valid two-byte sequences
        { "\xF0\x9F\x9B\x8D", "\xF0\x9F\x9B\x8D" }, // valid four-byte sequence
        { "a\xFF"
          "b",
            "a\xEF\xBF\xBD"
            "b" }, // a byte that never occurs in UTF-8
        { "\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD" }, // stray continuation bytes: one each
        { "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD" }, // overlong lead C0 is never valid
        { "\xE2\x82", "\xEF\xBF\xBD" }, // truncated sequence at the end: one
        { "\xE2\x82x", "\xEF\xBF\xBDx" }, // truncated before ASCII
        { "\xED\xA0\x80",
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" }, // a surrogate: the lead alone is the subpart
        { "\xE0\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" }, // overlong three-byte form
        { "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" }, // above U+10FFFF
        { "\xF0\x9F\x9B", "\xEF\xBF\xBD" }, // three of four bytes: one replacement
        { "\0"sv, "\0"sv },
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(utf8_lossy(bytes), text) << ::testing::PrintToString(bytes);
}

TEST(PercentDecode, ToTextReplacesInvalidUtf8AfterDecoding)
{
    EXPECT_EQ(percent_decode_utf8_lossy("a%20b"), "a b");
    EXPECT_EQ(percent_decode_utf8_lossy("caf%C3%A9"), "caf\xC3\xA9");
    EXPECT_EQ(percent_decode_utf8_lossy("x%FFy"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(percent_decode_utf8_lossy("%C3"), "\xEF\xBF\xBD");
}

TEST(PercentEncodeComponent, KeepsTheUnreservedSetAndEscapesTheRest)
{
    EXPECT_EQ(percent_encode_component("AZaz09-_.!~*'()"), "AZaz09-_.!~*'()");
    EXPECT_EQ(percent_encode_component("a b/c?d=e&f#g"), "a%20b%2Fc%3Fd%3De%26f%23g");
    EXPECT_EQ(percent_encode_component("plugin:window|title"), "plugin%3Awindow%7Ctitle");
    EXPECT_EQ(percent_encode_component("100%+"), "100%25%2B");
    EXPECT_EQ(percent_encode_component("\xE2\x82\xAC"), "%E2%82%AC"); // UTF-8 bytes, upper-case hex
    EXPECT_EQ(percent_encode_component(std::string_view("\0\x7F", 2)), "%00%7F");
}

TEST(PercentEncodeComponent, DecodingUndoesEncodingForEveryByte)
{
    std::string all_bytes;
    for (int byte = 0; byte < 256; ++byte)
        all_bytes.push_back(static_cast<char>(byte));
    EXPECT_EQ(percent_decode(percent_encode_component(all_bytes)), bytes_of(all_bytes));
}

} // namespace
} // namespace corvane::context
