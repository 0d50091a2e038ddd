#pragma once

#include "context/support/result.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::context {

// A shell-glob pattern over a whole window or web view label: "*" any run of characters, "?" one
// character, "[a-z]" / "[!0-9]" one character of (or outside) a class, "\x" the character x.
// A pattern without such characters matches only the identical label.
class LabelPattern {
public:
    static Result<LabelPattern> parse(std::string_view text);

    [[nodiscard]] bool matches(std::string_view label) const;
    [[nodiscard]] const std::string& text() const { return m_text; }

    friend bool operator==(const LabelPattern& a, const LabelPattern& b) { return a.m_text == b.m_text; }

private:
    // One inclusive range of a bracket class; a single character is a range of one.
    struct CharRange {
        char32_t first = 0;
        char32_t last = 0;
    };
    struct Token {
        enum class Kind { Literal, AnyChar, AnyRun, Class };
        Kind kind = Kind::Literal;
        char32_t literal = 0; // Literal
        bool negated = false; // Class: "[!...]"
        std::vector<CharRange> ranges; // Class

        [[nodiscard]] bool accepts(char32_t c) const;
    };

    static Result<Token> parse_class(std::string_view text, const char*& cursor, const char* end);

    LabelPattern(std::string text, std::vector<Token> tokens, bool literal);

    std::string m_text;
    std::vector<Token> m_tokens;
    // Most grants name one label outright; those compare bytes instead of walking tokens.
    bool m_literal = true;
};

} // namespace corvane::context
