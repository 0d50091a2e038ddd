/*
 * Tests how JSON text from a page is parsed, checked and released. The parsing tests pin the
 * nesting limit at 128 levels, the position given when it is passed, and the parser's own text for
 * malformed input. Another runs the parser and the build-free checker over the same texts and
 * compares their outcomes. The release tests start from finished values and expect containers to
 * end up empty and scalars unchanged.
 */
#include "bridge/core/protocol/bounded_json.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::bridge {
namespace {

// Arrays inside each other with nothing in the innermost: nested(3) gives "[[[]]]", so the depth
// equals the number of opening brackets.
std::string nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(PageJson, NestingUpToTheLimitParses)
{
    auto parsed = parse_page_json(nested(128));
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_TRUE(parsed->is_array());
}

struct DeepCase {
    const char* name;
    std::string text;
    std::string expected;
};

class PageJsonTooDeep : public ::testing::TestWithParam<DeepCase> { };

// The error names the bracket that goes one level too deep, so its position tells where parsing
// stopped.
TEST_P(PageJsonTooDeep, FailsWhereTheLimitIsPassed)
{
    auto parsed = parse_page_json(GetParam().text);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message, GetParam().expected);
}

// The 129th opening bracket is the one refused, hence column 129 even for 4194304 levels or for
// text that never closes. Arrays and objects share one count: on the second line two spaces, 64
// '[' and 65 '{' put that bracket at column 2 + 129 = 131.
INSTANTIATE_TEST_SUITE_P(Table, PageJsonTooDeep,
    ::testing::Values(DeepCase { "one_beyond", nested(129), "recursion limit exceeded at line 1 column 129" },
        DeepCase { "megabytes", nested(4 << 20), "recursion limit exceeded at line 1 column 129" },
        DeepCase { "unclosed", std::string(200, '{'), "recursion limit exceeded at line 1 column 129" },
        DeepCase { "mixed_on_a_later_line", "\n  " + std::string(64, '[') + std::string(65, '{'),
            "recursion limit exceeded at line 2 column 131" }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(PageJson, BracketsInStringsDoNotCount)
{
    // Far more than 128 brackets, but inside a string. The escaped quote in the middle must not
    // end the string, or the 300 braces after it would count as nesting.
    std::string text = "[\"" + std::string(300, '[') + "\\\"" + std::string(300, '{') + "\"]";
    auto parsed = parse_page_json(text);
    ASSERT_TRUE(parsed) << parsed.error().message;
    // The escape decodes to one character: 300 + 1 + 300 = 601.
    EXPECT_EQ(parsed->at(0).get<std::string>().size(), 601u);
}

TEST(PageJson, MalformedTextFailsWithTheParsersText)
{
    auto parsed = parse_page_json("[1,");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message.find("parse_error"), std::string::npos) << parsed.error().message;
}

// Checking without building fails exactly where building fails, with the same text.
TEST(PageJson, CheckingAgreesWithParsing)
{
    // Both outcomes are covered: a surrogate pair and half of one, a cut UTF-8 sequence, a number
    // too large for a double, trailing text, and nesting at, above and (unclosed) at the limit.
    const std::string texts[] = { "[1,{\"a\":null}]", " 7 ", "\"\\ud83d\\ude00\"", "", "[1,", "{1:2}",
        "[1] [2]", "\"\\ud83d\"", "\"\xC3\"", "[1e400]", "nul", nested(128), nested(129), "[" + nested(127) };
    for (const std::string& text : texts) {
        auto parsed = parse_page_json(text);
        auto checked = check_page_json(text);
        // Stops on a disagreement, because error() below may be read just when both calls failed.
        ASSERT_EQ(checked.has_value(), parsed.has_value()) << text;
        if (!parsed) {
            EXPECT_EQ(checked.error().message, parsed.error().message) << text;
        }
    }
}

TEST(PageJsonRelease, EmptiesEveryContainerOfAPageValue)
{
    auto parsed
        = parse_page_json(R"({"rgba": [1, 2, 3, 255], "width": 2, "nested": [[{"a": [[]]}], {"b": {}}]})");
    ASSERT_TRUE(parsed) << parsed.error().message;
    nlohmann::json value = std::move(*parsed);
    // Released containers keep their type: the object compares equal to an empty object here, and
    // the array below to an empty array, not to null.
    release_page_json(value);
    EXPECT_EQ(value, nlohmann::json::object());

    nlohmann::json array = nlohmann::json::array({ 1, nlohmann::json::array({ 2, 3 }), "x" });
    release_page_json(array);
    EXPECT_EQ(array, nlohmann::json::array());
}

TEST(PageJsonRelease, LeavesAScalarAsItIs)
{
    for (const nlohmann::json& scalar : { nlohmann::json(nullptr), nlohmann::json(true), nlohmann::json(255),
             nlohmann::json(-1.5), nlohmann::json("text") }) {
        nlohmann::json value = scalar;
        release_page_json(value);
        EXPECT_EQ(value, scalar);
    }
}

TEST(PageJsonRelease, NeedsNoRecursionForAValueNestedFarBeyondThePageLimit)
{
    // Values a command builds itself are not bounded by the page limit; a recursive release of
    // this one would exhaust the stack.
    nlohmann::json value = nlohmann::json::array();
    // The pointer stays valid because every array gets a single element: once it moves inward, the
    // array holding its target is not appended to again.
    nlohmann::json* innermost = &value;
    for (int level = 0; level < 200000; ++level) {
        innermost->push_back(nlohmann::json::array());
        innermost = &innermost->back();
    }
    release_page_json(value);
    EXPECT_EQ(value, nlohmann::json::array());
}

} // namespace
} // namespace corvane::bridge
