/*
 * Pins the exact JavaScript that hands a command's result to a callback of the page. Short JSON is
 * written straight into the call, while objects and arrays above 10240 bytes are passed as a
 * quoted string to JSON.parse. Text that is not valid JSON goes to the failure callback instead,
 * with the parser's message. Byte results take a separate route that must give the same script as
 * the equivalent JSON array.
 */
#include "bridge/core/protocol/callback_script.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

TEST(CallbackScript, CarriesTheValueAsItIs)
{
    // The largest 32-bit id must be printed unsigned, not as -1. The value is a JavaScript
    // expression rather than JSON, so it is neither checked nor quoted.
    EXPECT_EQ(callback_script(4294967295u, "new Uint8Array([1]).buffer"),
        "window.__SHELL_INTERNALS__.runCallback(4294967295, new Uint8Array([1]).buffer)");
}

struct JsonCase {
    const char* name;
    std::string json;
    std::string expected;
};

class JsonCallbackScript : public ::testing::TestWithParam<JsonCase> { };

TEST_P(JsonCallbackScript, InlinesOrWrapsTheText)
{
    // 7 is the success id and 9 the failure id; the table's texts are all valid, so its expected
    // scripts all call 7.
    EXPECT_EQ(json_callback_script(7, 9, GetParam().json), GetParam().expected);
}

// The characters around the x's take 8 bytes, 6 before and 2 after, which brings the text to
// exactly 10240, the largest size still inlined.
const std::string k_long_object = "{\"a\":\"" + std::string(10240 - 8, 'x') + "\"}"; // 10240 bytes
// Holds the characters that need care inside a single-quoted JavaScript string: the apostrophe
// gains a backslash and each backslash is doubled, so JSON.parse sees the original text again.
const std::string k_longer_object = "{\"a\":\"it's \\\\ \\\"" + std::string(10240, 'x') + "\"}";
const std::string k_long_string = "\"" + std::string(20000, 'x') + "\"";

// Length alone does not decide: the string of 20002 bytes stays inline. In the array case the line
// breaks become \n and \r, since a raw one would end the quoted JavaScript string with a syntax
// error.
INSTANTIATE_TEST_SUITE_P(Table, JsonCallbackScript,
    ::testing::Values(JsonCase { "null", "null", "window.__SHELL_INTERNALS__.runCallback(7, null)" },
        JsonCase { "object", "{\"a\":1}", "window.__SHELL_INTERNALS__.runCallback(7, {\"a\":1})" },
        JsonCase { "at_the_limit_stays_inline", k_long_object,
            "window.__SHELL_INTERNALS__.runCallback(7, " + k_long_object + ")" },
        JsonCase { "over_the_limit_goes_through_json_parse", k_longer_object,
            "window.__SHELL_INTERNALS__.runCallback(7, JSON.parse('{\"a\":\"it\\'s \\\\\\\\ \\\\\""
                + std::string(10240, 'x') + "\"}'))" },
        JsonCase { "array_with_line_breaks", "[\n" + std::string(10240, ' ') + "1\r\n]",
            "window.__SHELL_INTERNALS__.runCallback(7, JSON.parse('[\\n" + std::string(10240, ' ')
                + "1\\r\\n]'))" },
        JsonCase { "long_string_stays_inline", k_long_string,
            "window.__SHELL_INTERNALS__.runCallback(7, " + k_long_string + ")" }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(JsonCallbackScript, InvalidJsonGoesToTheFailureIdAsTheParsersText)
{
    // Empty, cut off, not JSON at all, and a valid value with more text behind it.
    for (const std::string& text :
        { std::string(), std::string("{"), std::string("alert(1)"), std::string("1 2") }) {
        std::string script = json_callback_script(7, 9, text);
        EXPECT_TRUE(script.starts_with("window.__SHELL_INTERNALS__.runCallback(9, \"")) << script;
        EXPECT_NE(script.find("parse_error"), std::string::npos) << script;
        EXPECT_TRUE(script.ends_with("\")")) << script;
    }
}

TEST(JsonByteArray, WritesNumbers)
{
    // Values on both sides of each change in digit count (9 and 10, 99 and 100), plus both ends of
    // the byte range.
    EXPECT_EQ(json_byte_array({}), "[]");
    EXPECT_EQ(json_byte_array({ 0, 7, 255 }), "[0,7,255]");
    EXPECT_EQ(json_byte_array({ 9, 10, 99, 100, 109, 110, 200 }), "[9,10,99,100,109,110,200]");
}

// Bytes skip the validity check but are delivered exactly as the same array given as JSON would be.
TEST(ByteArrayCallbackScript, MatchesTheJsonCallbackOfTheSameArray)
{
    // The sizes fall on both sides of the inline limit: 2600 bytes are written in fewer than 10240
    // characters, 4096 bytes in 14625. Multiplying by 37 runs through all 256 byte values before
    // repeating.
    for (std::size_t size : { 0u, 3u, 2600u, 4096u }) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 37);
        EXPECT_EQ(byte_array_callback_script(7, bytes), json_callback_script(7, 9, json_byte_array(bytes)))
            << size;
    }
    std::string large = byte_array_callback_script(7, std::vector<std::uint8_t>(4096, 255));
    EXPECT_TRUE(large.starts_with("window.__SHELL_INTERNALS__.runCallback(7, JSON.parse('[255,"))
        << large.substr(0, 80);
}

} // namespace
} // namespace corvane::bridge
