/*
 * Checks how the arguments of the `new` image command, `rgba`, `width` and `height`, are read from
 * a request body. Two tables of JSON texts, one of failures and one of successes, go through a
 * helper that reads the same text from its checked bytes and from its parsed tree. The tests then
 * require both ways to agree, down to the error message. Two further tests stand apart from the
 * tables: one for a body of raw bytes, which fails, and one for a large pixel array that is only
 * streamed.
 */
#include "bridge/core/command/new_image_args.hpp"
#include "bridge/core/protocol/bounded_json.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The arguments of `text` read both ways a request can carry them: streamed from the checked text
// (the custom scheme) and from its tree (the message channel).
struct BothReads {
    // Read from the checked but unparsed text, so `rgba` is taken from the characters themselves.
    Result<context::RgbaImage> streamed;
    // Read from the tree that `parse_page_json` builds, which serves as the reference for the
    // streamed result.
    Result<context::RgbaImage> built;
};

// Checks and parses the same text separately, because each body takes over its own form of the
// request by move.
BothReads read_both(const std::string& text)
{
    auto checked = PageJsonText::check(Bytes(text.begin(), text.end()));
    auto tree = parse_page_json(text);
    // If either reader refuses the text, both results carry this error. It does not begin with
    // "invalid args", so a typing mistake in a table fails the test instead of passing as an
    // expected failure.
    if (!checked || !tree)
        return { Error("not JSON: " + text), Error("not JSON: " + text) };
    return { read_new_image_args("new", BridgeBody(std::move(*checked))),
        read_new_image_args("new", BridgeBody(std::move(*tree))) };
}

// One text that must be refused, and the parts from which its full message is put together.
struct WrongCase {
    const char* name;
    // The whole request body as JSON text, not just the value under test.
    std::string text;
    std::string detail; // after "invalid args `key` for command `new`: "
    // The argument the message blames. Most cases are about the pixels, so only those about the
    // size name another key.
    const char* key = "rgba";
};

class NewImageArgsWrong : public ::testing::TestWithParam<WrongCase> { };

// Compares the tree's error with the literal text first and then the streamed error with the
// tree's, so a failure shows which way of reading went astray.
TEST_P(NewImageArgsWrong, FailsWithTheSameTextStreamedOrBuilt)
{
    auto [streamed, built] = read_both(GetParam().text);
    // Both results must have failed before `error()` is read from them, hence ASSERT here and
    // EXPECT below.
    ASSERT_FALSE(built);
    ASSERT_FALSE(streamed);
    // For `width_missing` this gives "invalid args `width` for command `new`: command new missing
    // required key width".
    EXPECT_EQ(built.error().message,
        "invalid args `" + std::string(GetParam().key) + "` for command `new`: " + GetParam().detail);
    EXPECT_EQ(streamed.error().message, built.error().message);
}

// A valid size without braces or commas, so a case can put it after its own `rgba` member and
// close the object itself.
const std::string k_size = R"("width":1,"height":1)";

// The numbers sit at the edges of the types: 256 is one past u8, 4294967296 is one past u32, and
// 18446744073709551615 is the largest unsigned 64-bit value, which must still be printed exactly.
// A number written with a fraction or an exponent counts as floating point even when its value is
// whole, so 1e2 is refused as `100.0` and 1.0 as `1.0`. The last element of each call names the
// test, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, NewImageArgsWrong,
    ::testing::Values(
        WrongCase { "rgba_missing", "{" + k_size + "}", "command new missing required key rgba" },
        WrongCase { "rgba_string", R"({"rgba":"abc",)" + k_size + "}",
            R"(invalid type: string "abc", expected a sequence)" },
        WrongCase { "rgba_object", R"({"rgba":{"0":1,"n":[2]},)" + k_size + "}",
            "invalid type: map, expected a sequence" },
        WrongCase {
            "rgba_null", R"({"rgba":null,)" + k_size + "}", "invalid type: null, expected a sequence" },
        WrongCase {
            "rgba_number", R"({"rgba":4,)" + k_size + "}", "invalid type: integer `4`, expected a sequence" },
        WrongCase { "element_too_large", R"({"rgba":[1,256],)" + k_size + "}",
            "invalid value: integer `256`, expected u8" },
        WrongCase { "element_negative", R"({"rgba":[1,-1],)" + k_size + "}",
            "invalid value: integer `-1`, expected u8" },
        WrongCase { "element_huge", R"({"rgba":[18446744073709551615],)" + k_size + "}",
            "invalid value: integer `18446744073709551615`, expected u8" },
        WrongCase { "element_fraction", R"({"rgba":[1.5],)" + k_size + "}",
            "invalid type: floating point `1.5`, expected u8" },
        WrongCase { "element_exponent", R"({"rgba":[1e2],)" + k_size + "}",
            "invalid type: floating point `100.0`, expected u8" },
        WrongCase { "element_string", R"({"rgba":[1,"2"],)" + k_size + "}",
            R"(invalid type: string "2", expected u8)" },
        WrongCase { "element_boolean", R"({"rgba":[true],)" + k_size + "}",
            "invalid type: boolean `true`, expected u8" },
        WrongCase { "element_null", R"({"rgba":[null],)" + k_size + "}", "invalid type: null, expected u8" },
        WrongCase {
            "element_array", R"({"rgba":[[1,2]],)" + k_size + "}", "invalid type: sequence, expected u8" },
        WrongCase {
            "element_object", R"({"rgba":[{"rgba":[1]}],)" + k_size + "}", "invalid type: map, expected u8" },
        WrongCase { "first_bad_element_wins", R"({"rgba":[7,300,"x",[]],)" + k_size + "}",
            "invalid value: integer `300`, expected u8" },
        // The pixels are read first, so their error hides one of the size.
        WrongCase { "rgba_before_width", R"({"width":"x","rgba":[999]})",
            "invalid value: integer `999`, expected u8" },
        WrongCase { "width_missing", R"({"rgba":[1],"height":1})", "command new missing required key width",
            "width" },
        WrongCase { "width_string", R"({"rgba":[1],"width":"1","height":1})",
            R"(invalid type: string "1", expected u32)", "width" },
        WrongCase { "width_negative", R"({"rgba":[],"width":-1,"height":1})",
            "invalid value: integer `-1`, expected u32", "width" },
        WrongCase { "width_too_large", R"({"rgba":[],"width":4294967296,"height":1})",
            "invalid value: integer `4294967296`, expected u32", "width" },
        WrongCase { "width_float", R"({"rgba":[],"width":1.0,"height":1})",
            "invalid type: floating point `1.0`, expected u32", "width" },
        WrongCase { "width_null", R"({"rgba":[],"width":null,"height":1})",
            "invalid type: null, expected u32", "width" },
        WrongCase { "width_nested", R"({"rgba":[],"width":{"a":[1,{"b":2}]},"height":1})",
            "invalid type: map, expected u32", "width" },
        WrongCase { "height_missing", R"({"rgba":[],"width":1})", "command new missing required key height",
            "height" },
        WrongCase { "height_array", R"({"rgba":[],"width":1,"height":[1]})",
            "invalid type: sequence, expected u32", "height" },
        // Only members of the top-level object are arguments.
        WrongCase { "not_an_object", "[1,2]", "command new missing required key rgba" },
        WrongCase { "scalar", R"("rgba")", "command new missing required key rgba" },
        WrongCase { "rgba_nested_deeper", R"({"x":{"rgba":[1]},"y":[{"rgba":[2]}],)" + k_size + "}",
            "command new missing required key rgba" },
        // Of repeated keys the last counts.
        WrongCase { "array_then_string", R"({"rgba":[1],"rgba":"x",)" + k_size + "}",
            R"(invalid type: string "x", expected a sequence)" },
        WrongCase { "good_then_bad_array", R"({"rgba":[1],"rgba":[1,256],)" + k_size + "}",
            "invalid value: integer `256`, expected u8" },
        WrongCase { "width_then_string", R"({"rgba":[],"width":1,"width":"1","height":1})",
            R"(invalid type: string "1", expected u32)", "width" }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// One text that must be accepted, with the exact arguments it must give.
struct GoodCase {
    const char* name;
    std::string text;
    Bytes rgba;
    std::uint32_t width;
    std::uint32_t height;
};

class NewImageArgsGood : public ::testing::TestWithParam<GoodCase> { };

// Holds both results to the same expected values, which also makes them equal to each other.
TEST_P(NewImageArgsGood, ReadsTheSameArgumentsStreamedOrBuilt)
{
    auto [streamed, built] = read_both(GetParam().text);
    ASSERT_TRUE(built) << built.error().message;
    ASSERT_TRUE(streamed) << streamed.error().message;
    // Goes over pointers so that the pixels are not copied for the comparison.
    for (const context::RgbaImage* args : { &*built, &*streamed }) {
        EXPECT_EQ(args->rgba, GetParam().rgba);
        EXPECT_EQ(args->width, GetParam().width);
        EXPECT_EQ(args->height, GetParam().height);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NewImageArgsGood,
    ::testing::Values(
        GoodCase { "plain", R"({"rgba":[0,1,254,255],"width":1,"height":1})", { 0, 1, 254, 255 }, 1, 1 },
        GoodCase { "empty_pixels_any_size", R"({"height":7,"rgba":[],"width":3})", {}, 3, 7 },
        GoodCase { "minus_zero", R"({"rgba":[-0],"width":0,"height":4294967295})", { 0 }, 0, 4294967295u },
        GoodCase { "others_passed_over",
            R"({"a":[[1,2],{"rgba":[300]}],"rgba":[9],"b":{"width":"x"},"width":2,"height":3,"c":null})",
            { 9 }, 2, 3 },
        GoodCase { "escaped_key", R"({"rgb\u0061":[5],"width":1,"height":1})", { 5 }, 1, 1 },
        GoodCase { "string_then_array", R"({"rgba":"x","rgba":[1,2],"width":1,"height":1})", { 1, 2 }, 1, 1 },
        GoodCase { "bad_then_good_array", R"({"rgba":[999],"rgba":[3],"width":1,"height":1})", { 3 }, 1, 1 },
        GoodCase { "array_then_array", R"({"rgba":[1,2,3],"rgba":[4],"width":1,"height":1})", { 4 }, 1, 1 },
        GoodCase { "width_twice", R"({"rgba":[],"width":"x","width":5,"height":1})", {}, 5, 1 },
        GoodCase {
            "white_space", " {\n \"rgba\" : [ 1 , 2 ] ,\t\"width\":1 , \"height\" :1 }\n", { 1, 2 }, 1, 1 }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A body of raw bytes has no keys at all, so the first argument read, `rgba`, is the one reported.
TEST(NewImageArgsReading, ABytesPayloadFailsOnThePixels)
{
    auto read = read_new_image_args("new", BridgeBody(Bytes { 1, 2, 3 }));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message,
        "invalid args `rgba` for command `new`: command new expected a value for key rgba but the IPC call "
        "used a bytes payload");
}

// Uses an array far longer than those in the tables, so that streaming has to carry on over a text
// of nearly a megabyte.
TEST(NewImageArgsReading, StreamsEveryPixelInOrder)
{
    // Four bytes for each of 256 by 256 pixels, 262144 in all.
    constexpr std::size_t k_bytes = 256 * 256 * 4;
    std::string text = R"({"width":256,"height":256,"rgba":[)";
    // Element i is i % 256, which runs through every u8 value. The last element is followed by the
    // closing brackets instead of a comma.
    for (std::size_t i = 0; i < k_bytes; ++i)
        text += std::to_string(i % 256) + (i + 1 < k_bytes ? "," : "]}");
    auto checked = PageJsonText::check(Bytes(text.begin(), text.end()));
    ASSERT_TRUE(checked) << checked.error().message;
    auto read = read_new_image_args("new", BridgeBody(std::move(*checked)));
    ASSERT_TRUE(read) << read.error().message;
    // The count is checked before the loop indexes the vector. It also catches a lost run of
    // exactly 256 elements, which the repeating values alone would show only at the end.
    ASSERT_EQ(read->rgba.size(), k_bytes);
    // ASSERT stops at the first wrong byte instead of reporting up to 262144 of them.
    for (std::size_t i = 0; i < k_bytes; ++i)
        ASSERT_EQ(read->rgba[i], i % 256) << i;
    EXPECT_EQ(read->width, 256u);
    EXPECT_EQ(read->height, 256u);
}

} // namespace
} // namespace corvane::bridge
