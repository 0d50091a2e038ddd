#include "bridge/core/protocol/invoke_key.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string_view>

namespace corvane::bridge {
namespace {

constexpr std::string_view k_z85_alphabet
    = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

TEST(InvokeKey, IsTwentyZ85CharactersAndDiffersBetweenDraws)
{
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        auto key = InvokeKey::generate();
        ASSERT_TRUE(key) << key.error().message;
        EXPECT_EQ(key->text().size(), 20u);
        EXPECT_EQ(key->text().find_first_not_of(k_z85_alphabet), std::string::npos);
        seen.insert(key->text());
    }
    // The set drops duplicates, so 64 entries mean that no two draws were equal.
    EXPECT_EQ(seen.size(), 64u);
}

TEST(InvokeKey, MatchesOnlyItsOwnText)
{
    auto key = InvokeKey::generate();
    ASSERT_TRUE(key);
    const std::string& text = key->text();
    EXPECT_TRUE(key->matches(text));
    EXPECT_FALSE(key->matches(""));
    EXPECT_FALSE(key->matches(text.substr(0, 19)));
    EXPECT_FALSE(key->matches(text + "x"));
    std::string altered = text;
    // Swaps in 'b' if the character is 'a' and 'a' otherwise, so the altered text differs from the
    // key whatever was drawn, at an unchanged length.
    altered[7] = altered[7] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(key->matches(altered));
}

} // namespace
} // namespace corvane::bridge
