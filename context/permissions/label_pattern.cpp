#include "context/permissions/label_pattern.hpp"

#include <glib.h>

#include <fnmatch.h>
#include <utility>

namespace corvane::context {

namespace {

Error pattern_error(std::string_view text, std::string_view reason)
{
    return Error("invalid label pattern `" + std::string(text) + "`: " + std::string(reason));
}

// Checks the class body after "[" at `cursor` and leaves `cursor` after its closing "]".
Result<void> check_class(std::string_view text, std::size_t& cursor)
{
    if (cursor < text.size() && text[cursor] == '!')
        ++cursor;
    // A "]" right after "[" or "[!" is a member, not the end of the class.
    bool first = true;
    while (cursor < text.size() && (text[cursor] != ']' || first)) {
        first = false;
        const char low = text[cursor++];
        if (cursor + 1 < text.size() && text[cursor] == '-' && text[cursor + 1] != ']') {
            const char high = text[cursor + 1];
            cursor += 2;
            if (static_cast<unsigned char>(high) < static_cast<unsigned char>(low))
                return pattern_error(text, "character range out of order");
        }
    }
    if (cursor >= text.size())
        return pattern_error(text, "unclosed character class");
    ++cursor; // the closing "]"
    return {};
}

} // namespace

LabelPattern::LabelPattern(std::string text, bool literal)
    : m_text(std::move(text))
    , m_literal(literal)
{
}

Result<LabelPattern> LabelPattern::parse(std::string_view text)
{
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return pattern_error(text, "not valid UTF-8");
    if (text.find('\0') != std::string_view::npos)
        return pattern_error(text, "contains a NUL character");

    bool literal = true;
    std::size_t cursor = 0;
    while (cursor < text.size()) {
        switch (text[cursor++]) {
        case '*':
        case '?':
            literal = false;
            break;
        case '[':
            literal = false;
            CORVANE_CHECK(check_class(text, cursor));
            break;
        case '\\':
            literal = false; // the text differs from the label it matches
            if (cursor >= text.size())
                return pattern_error(text, "dangling escape");
            ++cursor;
            break;
        default:
            break;
        }
    }
    return LabelPattern(std::string(text), literal);
}

bool LabelPattern::matches(std::string_view label) const
{
    if (m_literal)
        return label == m_text;
    // Labels are ASCII; fnmatch would see the bytes of anything else one by one.
    for (char c : label) {
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return fnmatch(m_text.c_str(), std::string(label).c_str(), 0) == 0;
}

} // namespace corvane::context
