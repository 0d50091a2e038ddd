#include "context/permissions/label_pattern.hpp"

#include <glib.h>

#include <utility>

namespace corvane::context {

bool LabelPattern::Token::accepts(char32_t c) const
{
    switch (kind) {
    case Kind::Literal:
        return c == literal;
    case Kind::AnyChar:
        return true;
    case Kind::AnyRun:
        return false;
    case Kind::Class:
        for (const CharRange& range : ranges) {
            if (c >= range.first && c <= range.last)
                return !negated;
        }
        return negated;
    }
    return false;
}

namespace {

Error pattern_error(std::string_view text, std::string_view reason)
{
    return Error("invalid label pattern `" + std::string(text) + "`: " + std::string(reason));
}

} // namespace

// Reads the class body after "[" at `cursor`; leaves `cursor` after the closing "]".
Result<LabelPattern::Token> LabelPattern::parse_class(
    std::string_view text, const char*& cursor, const char* end)
{
    Token token;
    token.kind = Token::Kind::Class;
    if (cursor < end && *cursor == '!') {
        token.negated = true;
        ++cursor;
    }
    // A "]" right after "[" or "[!" is a member, not the end of the class.
    bool first = true;
    while (cursor < end && (*cursor != ']' || first)) {
        first = false;
        char32_t low = g_utf8_get_char(cursor);
        cursor = g_utf8_next_char(cursor);
        char32_t high = low;
        if (cursor + 1 < end && *cursor == '-' && cursor[1] != ']') {
            ++cursor;
            high = g_utf8_get_char(cursor);
            cursor = g_utf8_next_char(cursor);
            if (high < low)
                return pattern_error(text, "character range out of order");
        }
        token.ranges.push_back({ low, high });
    }
    if (cursor >= end)
        return pattern_error(text, "unclosed character class");
    ++cursor; // the closing "]"
    return token;
}

LabelPattern::LabelPattern(std::string text, std::vector<Token> tokens, bool literal)
    : m_text(std::move(text))
    , m_tokens(std::move(tokens))
    , m_literal(literal)
{
}

Result<LabelPattern> LabelPattern::parse(std::string_view text)
{
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return pattern_error(text, "not valid UTF-8");

    std::vector<Token> tokens;
    bool literal = true;
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    while (cursor < end) {
        Token token;
        switch (*cursor) {
        case '*':
            ++cursor;
            literal = false;
            // "**" means the same as "*"; one token keeps matching linear.
            if (!tokens.empty() && tokens.back().kind == Token::Kind::AnyRun)
                continue;
            token.kind = Token::Kind::AnyRun;
            break;
        case '?':
            ++cursor;
            literal = false;
            token.kind = Token::Kind::AnyChar;
            break;
        case '[':
            ++cursor;
            literal = false;
            token = CORVANE_TRY(parse_class(text, cursor, end));
            break;
        case '\\':
            ++cursor;
            literal = false; // the text differs from the label it matches
            if (cursor >= end)
                return pattern_error(text, "dangling escape");
            [[fallthrough]];
        default:
            token.literal = g_utf8_get_char(cursor);
            cursor = g_utf8_next_char(cursor);
            break;
        }
        tokens.push_back(std::move(token));
    }
    return LabelPattern(std::string(text), std::move(tokens), literal);
}

bool LabelPattern::matches(std::string_view label) const
{
    if (m_literal)
        return label == m_text;
    if (!g_utf8_validate(label.data(), static_cast<gssize>(label.size()), nullptr))
        return false;

    // Classic glob walk: on a mismatch, go back to the last "*" and let it swallow one more character.
    const char* cursor = label.data();
    const char* end = label.data() + label.size();
    std::size_t token = 0;
    std::size_t star_token = m_tokens.size(); // none yet
    const char* star_cursor = nullptr;
    while (cursor < end) {
        if (token < m_tokens.size() && m_tokens[token].kind == Token::Kind::AnyRun) {
            star_token = token++;
            star_cursor = cursor;
            continue;
        }
        if (token < m_tokens.size() && m_tokens[token].accepts(g_utf8_get_char(cursor))) {
            ++token;
            cursor = g_utf8_next_char(cursor);
            continue;
        }
        if (star_token == m_tokens.size())
            return false;
        token = star_token + 1;
        star_cursor = g_utf8_next_char(star_cursor);
        cursor = star_cursor;
    }
    while (token < m_tokens.size() && m_tokens[token].kind == Token::Kind::AnyRun)
        ++token;
    return token == m_tokens.size();
}

} // namespace corvane::context
