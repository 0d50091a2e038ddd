/*
 * Checks the glob patterns that grants use to name windows. A table of pattern and label pairs
 * runs through parse and then matches, with one test instance per row. Separate tests cover text
 * that must not parse, equality by pattern text, and labels outside ASCII.
 */
#include "context/permissions/label_pattern.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace corvane::context {
namespace {

struct MatchCase {
    std::string_view pattern;
    std::string_view label;
    bool matches;
};

class LabelPatternMatch : public ::testing::TestWithParam<MatchCase> { };

// Parsing is a fatal check because the result is dereferenced next; rows in this table must
// therefore hold valid patterns. Malformed ones belong in RejectsMalformedPatterns.
TEST_P(LabelPatternMatch, MatchesTheWholeLabel)
{
    const MatchCase& c = GetParam();
    auto pattern = LabelPattern::parse(c.pattern);
    ASSERT_TRUE(pattern) << pattern.error().message;
    EXPECT_EQ(pattern->matches(c.label), c.matches)
        << "pattern `" << c.pattern << "`, label `" << c.label << "`";
}

// Some rows need care. "a*b*c" on "abcbc" matches only if the second "*" takes "cb" and the search
// does not settle for the first "c". "win[!0-9]" fails on "win" because a negated class still
// needs a character. A "]" right after "[" or "[!" is a member of the class, and so is a "-" at
// its end.
INSTANTIATE_TEST_SUITE_P(Cases, LabelPatternMatch,
    ::testing::Values(
        // Without glob characters only the identical label matches.
        MatchCase { "main", "main", true }, MatchCase { "main", "main ", false },
        MatchCase { "main", " main", false }, MatchCase { "main", "Main", false },
        MatchCase { "main", "MAIN", false }, MatchCase { "main", "mai", false },
        MatchCase { "main", "mainx", false }, MatchCase { "main", "", false }, MatchCase { "", "", true },
        MatchCase { "", "main", false },
        // "*" is any run, including none and including "/" and ":".
        MatchCase { "*", "", true }, MatchCase { "*", "settings/pane:2", true },
        MatchCase { "main-*", "main-", true }, MatchCase { "main-*", "main-2", true },
        MatchCase { "main-*", "main", false }, MatchCase { "*main", "xmain", true },
        MatchCase { "*main", "mainx", false }, MatchCase { "a*b*c", "abc", true },
        MatchCase { "a*b*c", "aXbYc", true }, MatchCase { "a*b*c", "abcbc", true },
        MatchCase { "a*b*c", "acb", false }, MatchCase { "a**c", "abbc", true },
        MatchCase { "panel/*", "panel/a/b", true },
        // "?" is exactly one character (not one byte).
        MatchCase { "m?in", "main", true }, MatchCase { "m?in", "min", false },
        MatchCase { "m?in", "maain", false },
        // Bracket classes, ranges and negation.
        MatchCase { "win[0-9]", "win5", true }, MatchCase { "win[0-9]", "wina", false },
        MatchCase { "win[0-9]", "win10", false }, MatchCase { "win[!0-9]", "wina", true },
        MatchCase { "win[!0-9]", "win5", false }, MatchCase { "win[!0-9]", "win", false },
        MatchCase { "[abc_]x", "_x", true }, MatchCase { "[abc_]x", "dx", false },
        MatchCase { "[a-cx-z]", "y", true }, MatchCase { "[a-cx-z]", "m", false },
        MatchCase { "[]]x", "]x", true }, MatchCase { "[!]]", "a", true }, MatchCase { "[!]]", "]", false },
        MatchCase { "[a-]", "-", true }, MatchCase { "win]", "win]", true }, MatchCase { "[*?]", "?", true },
        MatchCase { "[*?]", "a", false },
        // A backslash takes the next character literally.
        MatchCase { "\\*", "*", true }, MatchCase { "\\*", "x", false }, MatchCase { "a\\?", "a?", true },
        MatchCase { "a\\?", "ab", false }));

// "[]" fails because the "]" counts as the first member and leaves the class open. A trailing
// backslash has nothing to escape, "[z-a]" runs backwards, and the last text is not valid UTF-8.
TEST(LabelPattern, RejectsMalformedPatterns)
{
    for (std::string_view text : { "[abc", "[!", "[", "[]", "\\", "main\\", "[z-a]", "\xff\xfe" }) {
        auto pattern = LabelPattern::parse(text);
        ASSERT_FALSE(pattern) << "`" << text << "` should not parse";
        EXPECT_NE(pattern.error().message.find("invalid label pattern"), std::string::npos);
    }
}

// Equality looks at the text, not at the set of labels that match, so a pattern equals another
// only when both are spelled alike.
TEST(LabelPattern, KeepsItsTextAndComparesByIt)
{
    auto first = LabelPattern::parse("win-[0-9]*");
    auto second = LabelPattern::parse("win-[0-9]*");
    auto other = LabelPattern::parse("win-*");
    ASSERT_TRUE(first && second && other);
    EXPECT_EQ(first->text(), "win-[0-9]*");
    EXPECT_EQ(*first, *second);
    EXPECT_FALSE(*first == *other);
}

TEST(LabelPattern, ALabelOutsideAsciiNeverMatchesAGlob)
{
    // Window and web view labels are ASCII; anything else is no label a grant can name.
    for (const char* glob : { "*", "fen?tre", "??", "[!a]*" }) {
        auto pattern = LabelPattern::parse(glob);
        ASSERT_TRUE(pattern) << glob;
        for (const char* label : { "\xc3", "fen\xc3\xaatre", "\xc3\xbc" })
            EXPECT_FALSE(pattern->matches(label)) << glob << " / " << label;
    }
}

} // namespace
} // namespace corvane::context
