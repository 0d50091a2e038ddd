#pragma once

#include "context/support/result.hpp"

#include <string>
#include <string_view>

namespace corvane::context {

// A shell-glob pattern over a whole window or web view label: "*" any run of characters, "?" one
// character, "[a-z]" / "[!0-9]" one character of (or outside) a class, "\x" the character x.
// Matching is fnmatch(3) without flags ("*" also crosses "/"), which for the ASCII labels the
// shell allows follows exactly these rules. A pattern without such characters matches only the
// identical label; a label with a character outside ASCII matches no glob.
class LabelPattern {
public:
    // Fails for an unclosed "[", a character range out of order, a trailing "\" and text that is
    // not UTF-8: fnmatch would read those as literal characters, which a grant never means.
    static Result<LabelPattern> parse(std::string_view text);

    [[nodiscard]] bool matches(std::string_view label) const;
    [[nodiscard]] const std::string& text() const { return m_text; }

    friend bool operator==(const LabelPattern& a, const LabelPattern& b) { return a.m_text == b.m_text; }

private:
    LabelPattern(std::string text, bool literal);

    std::string m_text;
    // Most grants name one label outright; those compare bytes.
    bool m_literal = true;
};

} // namespace corvane::context
