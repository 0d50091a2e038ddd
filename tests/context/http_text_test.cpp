#include "context/support/http_text.hpp"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::context {
namespace {

// Each byte class, and what each rule says of its every byte.
struct ByteClass {
    const char* name;
    std::vector<unsigned char> bytes;
    bool token;
    bool field_value;
    bool ascii_text;
};

void PrintTo(const ByteClass& byte_class, std::ostream* out)
{
    *out << byte_class.name;
}

std::vector<unsigned char> range(unsigned char first, unsigned char last)
{
    std::vector<unsigned char> bytes;
    for (unsigned byte = first; byte <= last; ++byte)
        bytes.push_back(static_cast<unsigned char>(byte));
    return bytes;
}

std::vector<unsigned char> joined(std::vector<unsigned char> a, const std::vector<unsigned char>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<unsigned char> of(std::string_view text)
{
    return { text.begin(), text.end() };
}

const std::vector<ByteClass>& byte_classes()
{
    static const std::vector<ByteClass> classes {
        { "Digits", range('0', '9'), true, true, true },
        { "Letters", joined(range('A', 'Z'), range('a', 'z')), true, true, true },
        { "TokenSpecials", of("!#$%&'*+-.^_`|~"), true, true, true },
        { "Delimiters", of("\"(),/:;<=>?@[\\]{}"), false, true, true },
        { "Space", of(" "), false, true, true },
        { "Tab", of("\t"), false, true, true },
        { "OtherControls", joined(range(0x00, 0x08), range(0x0A, 0x1F)), false, false, false },
        { "Delete", { 0x7F }, false, false, false },
        { "ObsoleteText", range(0x80, 0xFF), false, true, false },
    };
    return classes;
}

TEST(HttpByteClasses, CoverEveryByteOnce)
{
    std::array<int, 256> seen {};
    for (const ByteClass& byte_class : byte_classes()) {
        for (unsigned char byte : byte_class.bytes)
            ++seen[byte];
    }
    for (unsigned byte = 0; byte < 256; ++byte)
        EXPECT_EQ(seen[byte], 1) << "byte 0x" << std::hex << byte;
}

class HttpTextRules : public ::testing::TestWithParam<ByteClass> { };

TEST_P(HttpTextRules, SettleEveryByteOfTheClass)
{
    const ByteClass& byte_class = GetParam();
    for (unsigned char byte : byte_class.bytes) {
        const std::string alone(1, static_cast<char>(byte));
        // Inside a text the byte decides as alone: a rule that looks only at the first byte fails here.
        const std::string inside = "a" + alone + "b";
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << unsigned { byte });
        EXPECT_EQ(is_http_token_char(byte), byte_class.token);
        EXPECT_EQ(is_http_token(alone), byte_class.token);
        EXPECT_EQ(is_http_token(inside), byte_class.token);
        EXPECT_EQ(is_http_field_value(alone), byte_class.field_value);
        EXPECT_EQ(is_http_field_value(inside), byte_class.field_value);
        EXPECT_EQ(is_ascii_field_text(alone), byte_class.ascii_text);
        EXPECT_EQ(is_ascii_field_text(inside), byte_class.ascii_text);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HttpTextRules, ::testing::ValuesIn(byte_classes()),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(HttpTokens, AreNeverEmpty)
{
    EXPECT_FALSE(is_http_token(""));
    EXPECT_TRUE(is_http_token("Shell-Invoke-Key"));
}

TEST(HttpFieldValues, MayBeEmpty)
{
    EXPECT_TRUE(is_http_field_value(""));
    EXPECT_TRUE(is_ascii_field_text(""));
}

} // namespace
} // namespace corvane::context
