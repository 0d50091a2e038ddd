/*
 * Turns pattern text into tokens, then either splits a whole address pattern into component
 * strings or groups one component's tokens into parts. The splitter tokenizes leniently and
 * returns raw slices, escapes and braces included; parse_component tokenizes its text strictly.
 * Both parsers walk the token list by index and rely on the End token that closes it. Tokens are
 * views into the caller's text, which has to outlive them, while the strings in the results are
 * copies.
 */
#include "context/permissions/url_pattern_syntax.hpp"

#include <algorithm>
#include <set>

namespace corvane::context::url_pattern_syntax {

namespace {

// No digit may start a name. The ":" of "example.com:8080" is therefore not read as a group, and
// written names cannot collide with the numeric names that ComponentParser gives to wildcards.
bool is_name_start(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

bool is_name_part(char c)
{
    return is_name_start(c) || (c >= '0' && c <= '9');
}

bool is_ascii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

class Tokenizer {
public:
    Tokenizer(std::string_view text, TokenPolicy policy)
        : m_text(text)
        , m_policy(policy)
    {
    }

    // Every pass either moves m_index forward through add() or returns an error, so the loop ends.
    // The token list is moved out at the end, which makes a tokenizer good for one run.
    Result<std::vector<Token>> run()
    {
        while (m_index < m_text.size()) {
            char c = m_text[m_index];
            switch (c) {
            case '*':
                add(TokenType::Asterisk, m_index, 1, 1);
                break;
            case '+':
            case '?':
                add(TokenType::OtherModifier, m_index, 1, 1);
                break;
            case '{':
                add(TokenType::Open, m_index, 1, 1);
                break;
            case '}':
                add(TokenType::Close, m_index, 1, 1);
                break;
            case '\\':
                CORVANE_CHECK(escaped_char());
                break;
            case ':':
                CORVANE_CHECK(name());
                break;
            case '(':
                CORVANE_CHECK(regexp());
                break;
            default:
                add(TokenType::Char, m_index, 1, 1);
                break;
            }
        }
        // End sits at the length of the text and has an empty value, so component_text can slice
        // up to it and is_plain never takes it for a character.
        m_tokens.push_back(Token { TokenType::End, m_text.size(), {} });
        return std::move(m_tokens);
    }

private:
    // The two lengths differ where syntax is stripped: for ":id" at offset 5 the value starts at 6
    // with length 2, while m_index moves on by 3. The recorded index is the start of the whole
    // token, so it has to be taken before the move.
    void add(TokenType type, std::size_t value_start, std::size_t value_length, std::size_t token_length)
    {
        m_tokens.push_back(Token { type, m_index, m_text.substr(value_start, value_length) });
        m_index += token_length;
    }

    // Strict: the pattern is malformed. Lenient: the offending character becomes an InvalidChar.
    Result<void> invalid(std::string_view reason)
    {
        if (m_policy == TokenPolicy::Strict)
            return Error(std::string(reason) + " at offset " + std::to_string(m_index));
        // Only one character is consumed, so the text behind a bad "(" is tokenized in the
        // ordinary way.
        add(TokenType::InvalidChar, m_index, 1, 1);
        return {};
    }

    Result<void> escaped_char()
    {
        if (m_index + 1 >= m_text.size())
            return invalid("trailing escape");
        // The escaped character is a whole UTF-8 sequence.
        std::size_t length = 1;
        // UTF-8 continuation bytes have the form 10xxxxxx, hence the mask. For an escaped two-byte
        // character length becomes 2, and the token covers 3 bytes with its backslash.
        while (m_index + 1 + length < m_text.size()
            && (static_cast<unsigned char>(m_text[m_index + 1 + length]) & 0xC0) == 0x80)
            ++length;
        add(TokenType::EscapedChar, m_index + 1, length, 1 + length);
        return {};
    }

    Result<void> name()
    {
        std::size_t end = m_index + 1;
        if (end < m_text.size() && is_name_start(m_text[end])) {
            while (end < m_text.size() && is_name_part(m_text[end]))
                ++end;
        }
        // `end` has not moved when the ":" is followed by something that cannot start a name, as
        // in "://" or ":8080", or by nothing at all.
        if (end == m_index + 1)
            return invalid("missing group name");
        add(TokenType::Name, m_index + 1, end - m_index - 1, end - m_index);
        return {};
    }

    // "(...)" with balanced, possibly escaped, parentheses; nested groups must be non-capturing.
    Result<void> regexp()
    {
        std::size_t position = m_index + 1;
        int depth = 1;
        if (position < m_text.size() && m_text[position] == '?')
            return invalid("regular expression starts with `?`");
        while (position < m_text.size() && depth > 0) {
            char c = m_text[position];
            if (!is_ascii(c))
                return invalid("non-ASCII character in a regular expression");
            if (c == '\\') {
                if (position + 1 >= m_text.size() || !is_ascii(m_text[position + 1]))
                    return invalid("bad escape in a regular expression");
                // Stepping over both characters keeps an escaped parenthesis from changing the
                // depth: in "(a\)b)" only the last ")" closes the group.
                position += 2;
                continue;
            }
            if (c == ')') {
                --depth;
            } else if (c == '(') {
                ++depth;
                if (position + 1 >= m_text.size() || m_text[position + 1] != '?')
                    return invalid("capturing group inside a regular expression");
            }
            ++position;
        }
        if (depth != 0)
            return invalid("unbalanced regular expression");
        // `position` is just behind the closing parenthesis, so "(ab)" at offset 0 gives position
        // 4 and length 2. The depth check has to come first: for a lone "(" at the end of the text
        // this unsigned subtraction would wrap.
        std::size_t length = position - m_index - 2;
        if (length == 0)
            return invalid("empty regular expression");
        add(TokenType::Regexp, m_index + 1, length, position - m_index);
        return {};
    }

    std::string_view m_text;
    TokenPolicy m_policy;
    std::size_t m_index = 0;
    std::vector<Token> m_tokens;
};

// Turns the tokens of one component into parts, the way the URL Pattern grammar groups them.
class ComponentParser {
public:
    ComponentParser(std::vector<Token> tokens, const ComponentOptions& options)
        : m_tokens(std::move(tokens))
        , m_options(options)
    {
    }

    // Literal text gathers in m_pending_fixed until a group or the end forces it out as one Fixed
    // part. With "/" as the component's prefix, "/books/:id" becomes the literal "/books" and a
    // Segment whose prefix is "/".
    Result<std::vector<Part>> run()
    {
        while (m_index < m_tokens.size()) {
            // The character is taken before looking for a group because it may turn out to be that
            // group's prefix. If no group follows, it is used as literal text further down.
            const Token* char_token = try_consume(TokenType::Char);
            const Token* name_token = try_consume(TokenType::Name);
            const Token* group_token = try_consume_regexp_or_wildcard(name_token);
            if (name_token || group_token) {
                std::string prefix = char_token ? std::string(char_token->value) : std::string();
                // Only the component's own prefix ("/" in paths) travels with the group.
                if (prefix != m_options.prefix) {
                    // With an empty prefix in the options, the "v" of "v:id" joins the literal
                    // text and the group keeps no prefix.
                    m_pending_fixed += prefix;
                    prefix.clear();
                }
                CORVANE_CHECK(flush_pending());
                Modifier modifier = try_consume_modifier();
                CORVANE_CHECK(add_part(prefix, name_token, group_token, "", modifier));
                continue;
            }
            const Token* fixed_token = char_token ? char_token : try_consume(TokenType::EscapedChar);
            if (fixed_token) {
                m_pending_fixed += fixed_token->value;
                continue;
            }
            if (try_consume(TokenType::Open)) {
                // Inside braces the text on both sides belongs to the group, whatever the
                // component's own prefix is: "{a:id.b}?" gives prefix "a", suffix ".b" and the
                // modifier Optional. A second "{" inside matches none of these steps and ends in
                // the error below.
                std::string prefix = consume_text();
                name_token = try_consume(TokenType::Name);
                group_token = try_consume_regexp_or_wildcard(name_token);
                std::string suffix = consume_text();
                if (!try_consume(TokenType::Close))
                    return Error("unclosed `{` group");
                Modifier modifier = try_consume_modifier();
                CORVANE_CHECK(add_part(prefix, name_token, group_token, suffix, modifier));
                continue;
            }
            CORVANE_CHECK(flush_pending());
            // What arrives here is End or a token out of place, such as a "}" without its "{" or a
            // "+" after plain text. Nothing was consumed in this pass, so m_index still points at
            // the token to report. Consuming End moves m_index past the list and ends the loop.
            if (!try_consume(TokenType::End))
                return Error("unexpected `" + std::string(m_tokens[m_index].value) + "`");
        }
        return std::move(m_parts);
    }

private:
    // The returned pointers stay valid while the parser lives, because m_tokens is not changed
    // after construction.
    const Token* try_consume(TokenType type)
    {
        if (m_index >= m_tokens.size() || m_tokens[m_index].type != type)
            return nullptr;
        return &m_tokens[m_index++];
    }

    const Token* try_consume_regexp_or_wildcard(const Token* name_token)
    {
        const Token* token = try_consume(TokenType::Regexp);
        // After a name the asterisk is left for try_consume_modifier, so ":id*" is a repeated
        // group. In "**" the first asterisk is the wildcard and the second its modifier.
        if (!name_token && !token)
            token = try_consume(TokenType::Asterisk);
        return token;
    }

    Modifier try_consume_modifier()
    {
        // The tokenizer gives this type only to "?" and "+", so anything but "?" is "+".
        if (const Token* token = try_consume(TokenType::OtherModifier))
            return token->value == "?" ? Modifier::Optional : Modifier::OneOrMore;
        if (try_consume(TokenType::Asterisk))
            return Modifier::ZeroOrMore;
        return Modifier::None;
    }

    std::string consume_text()
    {
        std::string text;
        for (;;) {
            const Token* token = try_consume(TokenType::Char);
            if (!token)
                token = try_consume(TokenType::EscapedChar);
            if (!token)
                return text;
            text += token->value;
        }
    }

    Result<void> flush_pending()
    {
        if (m_pending_fixed.empty())
            return {};
        Part part;
        // The run is encoded as a whole, after plain, escaped and unmodified braced text have been
        // joined in it.
        part.value = CORVANE_TRY(m_options.encode(m_pending_fixed));
        m_parts.push_back(std::move(part));
        m_pending_fixed.clear();
        return {};
    }

    Result<void> add_part(const std::string& prefix, const Token* name_token, const Token* group_token,
        const std::string& suffix, Modifier modifier)
    {
        // Braces without a group or modifier add nothing, so "a{bc}d" yields a single Fixed part
        // "abcd". The suffix can be ignored here and in the literal case below: with no group
        // between them, the first consume_text has already taken all the text.
        if (!name_token && !group_token && modifier == Modifier::None) {
            m_pending_fixed += prefix;
            return {};
        }
        // Earlier literal text must become a part before this one is added, or the parts would no
        // longer follow the order of the pattern.
        CORVANE_CHECK(flush_pending());
        Part part;
        part.modifier = modifier;
        if (!name_token && !group_token) {
            // "{text}?": optional or repeated literal text.
            if (prefix.empty())
                return {};
            part.value = CORVANE_TRY(m_options.encode(prefix));
            m_parts.push_back(std::move(part));
            return {};
        }
        if (group_token && group_token->type == TokenType::Regexp)
            return Error("custom regular expressions are not supported");
        // Regexp tokens have been turned away by now, so a group token is an asterisk and matches
        // any run, while a name alone stays within one segment.
        part.kind = group_token ? PartKind::Full : PartKind::Segment;
        // The name serves only the duplicate check and is not stored in the part; unnamed
        // wildcards count up from "0".
        std::string name
            = name_token ? std::string(name_token->value) : std::to_string(m_next_numeric_name++);
        if (!m_names.insert(name).second)
            return Error("duplicate group name `" + name + "`");
        part.prefix = CORVANE_TRY(m_options.encode(prefix));
        part.suffix = CORVANE_TRY(m_options.encode(suffix));
        m_parts.push_back(std::move(part));
        return {};
    }

    std::vector<Token> m_tokens;
    const ComponentOptions& m_options;
    std::size_t m_index = 0;
    std::vector<Part> m_parts;
    std::string m_pending_fixed;
    std::set<std::string, std::less<>> m_names;
    int m_next_numeric_name = 0;
};

enum class State {
    Init,
    Protocol,
    Authority,
    Username,
    Password,
    Hostname,
    Port,
    Pathname,
    Search,
    Hash,
    Done
};

// The states that read a component, and the component each one reads.
constexpr std::array<std::pair<State, ComponentId>, component_count> component_states { {
    { State::Protocol, ComponentId::Protocol },
    { State::Username, ComponentId::Username },
    { State::Password, ComponentId::Password },
    { State::Hostname, ComponentId::Hostname },
    { State::Port, ComponentId::Port },
    { State::Pathname, ComponentId::Pathname },
    { State::Search, ComponentId::Search },
    { State::Hash, ComponentId::Hash },
} };

// Init, Authority and Done read no component and give nullopt, so change_state writes no text when
// it leaves them.
std::optional<ComponentId> component_of(State state)
{
    auto found = std::ranges::find(component_states, state, &std::pair<State, ComponentId>::first);
    if (found == component_states.end())
        return std::nullopt;
    return found->second;
}

// Splits a whole pattern ("https://*.example.com:8080/a/*?q#h") into its component patterns by
// walking the tokens with a small state machine; "{...}" groups are skipped over whole, so their
// contents never end a component.
class ConstructorStringParser {
public:
    ConstructorStringParser(std::string_view text, std::vector<Token> tokens,
        const std::function<Result<bool>(std::string_view)>& is_special_protocol)
        : m_text(text)
        , m_tokens(std::move(tokens))
        , m_is_special_protocol(is_special_protocol)
    {
    }

    Result<ComponentStrings> run()
    {
        while (m_index < m_tokens.size()) {
            // Rewinds and state changes set this to 0 because they have already placed m_index on
            // the token to read next; without the reset the walk would stand still afterwards.
            m_increment = 1;
            if (m_tokens[m_index].type == TokenType::End) {
                if (m_state == State::Init) {
                    // No scheme anywhere: a relative pattern, which needs a base address we never have.
                    return Error("a pattern without a scheme needs a base address");
                }
                if (m_state == State::Authority) {
                    rewind_and_set(State::Hostname);
                    m_index += m_increment;
                    continue;
                }
                change_state(State::Done, 0);
                break;
            }
            if (is_group_open()) {
                ++m_group_depth;
                m_index += m_increment;
                continue;
            }
            if (m_group_depth > 0) {
                // The closing brace goes on to step(), where it matches no separator.
                if (is_group_close()) {
                    --m_group_depth;
                } else {
                    m_index += m_increment;
                    continue;
                }
            }
            CORVANE_CHECK(step());
            m_index += m_increment;
        }
        // An authority without a port means the scheme's default port, not any port.
        if (m_result[index(ComponentId::Hostname)] && !m_result[index(ComponentId::Port)])
            m_result[index(ComponentId::Port)] = std::string();
        return std::move(m_result);
    }

private:
    static std::size_t index(ComponentId id) { return static_cast<std::size_t>(id); }

    Result<void> step()
    {
        switch (m_state) {
        case State::Init:
            if (is_plain(m_index, ':'))
                rewind_and_set(State::Protocol);
            break;
        case State::Protocol:
            if (is_plain(m_index, ':')) {
                std::string protocol = component_text();
                // The callback gets the pattern's text, which can hold syntax of its own, such as
                // "http{s}?".
                m_protocol_is_special = CORVANE_TRY(m_is_special_protocol(protocol));
                State next = State::Pathname;
                std::size_t skip = 1;
                // Without "//" only the ":" is skipped and the scheme decides:
                // "https:*.example.com" still reads a host if https counts as special, while
                // "mailto:*" goes straight to the path if mailto does not.
                if (is_plain(m_index + 1, '/') && is_plain(m_index + 2, '/')) {
                    next = State::Authority;
                    skip = 3;
                } else if (m_protocol_is_special) {
                    next = State::Authority;
                }
                change_state(next, skip);
            }
            break;
        case State::Authority:
            if (is_plain(m_index, '@'))
                rewind_and_set(State::Username);
            else if (is_plain(m_index, '/') || is_search_prefix() || is_plain(m_index, '#'))
                rewind_and_set(State::Hostname);
            break;
        case State::Username:
            if (is_plain(m_index, ':'))
                change_state(State::Password, 1);
            else if (is_plain(m_index, '@'))
                change_state(State::Hostname, 1);
            break;
        case State::Password:
            if (is_plain(m_index, '@'))
                change_state(State::Hostname, 1);
            break;
        case State::Hostname:
            // Colons inside brackets belong to the address: in "[::1]:8080" only the one after "]"
            // starts the port.
            if (is_plain(m_index, '['))
                ++m_ipv6_depth;
            else if (is_plain(m_index, ']'))
                --m_ipv6_depth;
            else if (is_plain(m_index, ':') && m_ipv6_depth == 0)
                change_state(State::Port, 1);
            else
                leave_towards(State::Pathname);
            break;
        case State::Port:
        case State::Pathname:
        case State::Search:
            // Each state passes the earliest component that may follow it, so a "/" ends the port
            // but is ordinary text in the query, which only "#" can end.
            leave_towards(m_state == State::Port ? State::Pathname
                    : m_state == State::Pathname ? State::Search
                                                 : State::Hash);
            break;
        case State::Hash:
        case State::Done:
            break;
        }
        return {};
    }

    // Ends the current component where the next one starts: the path (from `earliest` = Pathname),
    // the query (from Pathname or Search) or the fragment.
    void leave_towards(State earliest)
    {
        if (earliest == State::Pathname && is_plain(m_index, '/'))
            change_state(State::Pathname, 0);
        else if (earliest != State::Hash && is_search_prefix())
            change_state(State::Search, 1);
        else if (is_plain(m_index, '#'))
            change_state(State::Hash, 1);
    }

    // Clamping lets step() look two tokens ahead near the end of the list; it then sees End.
    const Token& token_at(std::size_t at) const { return m_tokens[std::min(at, m_tokens.size() - 1)]; }

    // A character that is not pattern syntax: plain, escaped, or one the lenient tokenizer let through.
    bool is_plain(std::size_t at, char c) const
    {
        const Token& token = token_at(at);
        if (token.value != std::string_view(&c, 1))
            return false;
        return token.type == TokenType::Char || token.type == TokenType::EscapedChar
            || token.type == TokenType::InvalidChar;
    }

    // "?" starts the query unless it modifies the group just before it.
    bool is_search_prefix() const
    {
        if (is_plain(m_index, '?'))
            return true;
        if (token_at(m_index).value != "?")
            return false;
        if (m_index == 0)
            return true;
        TokenType previous = m_tokens[m_index - 1].type;
        return previous != TokenType::Name && previous != TokenType::Regexp && previous != TokenType::Close
            && previous != TokenType::Asterisk;
    }

    bool is_group_open() const { return m_tokens[m_index].type == TokenType::Open; }
    bool is_group_close() const { return m_tokens[m_index].type == TokenType::Close; }

    // Maps token positions to byte offsets, which drift apart once a token spans several bytes.
    // The slice keeps escapes and braces, so it still reads as a pattern.
    std::string component_text() const
    {
        std::size_t start = token_at(m_component_start).index;
        std::size_t end = token_at(m_index).index;
        return std::string(m_text.substr(start, end - start));
    }

    void rewind_and_set(State state)
    {
        m_index = m_component_start;
        m_increment = 0;
        m_state = state;
    }

    void set_if_absent(ComponentId id, std::string value)
    {
        if (!m_result[index(id)])
            m_result[index(id)] = std::move(value);
    }

    // The text of the component being left is cut first, since it depends on m_index and
    // m_component_start, which both move below. `skip` counts separator tokens that belong to
    // neither side: 3 for "://", but 0 before a path, which keeps its "/".
    void change_state(State next, std::size_t skip)
    {
        if (auto id = component_of(m_state))
            m_result[index(*id)] = component_text();
        // Components between the last one written and the next one are empty, not wildcards:
        // "https://example.com?q" has the path "/", "https://example.com/a#h" the empty query.
        if (m_state != State::Init && next != State::Done) {
            bool before_host = m_state == State::Protocol || m_state == State::Authority
                || m_state == State::Username || m_state == State::Password;
            bool before_path = before_host || m_state == State::Hostname || m_state == State::Port;
            bool before_search = before_path || m_state == State::Pathname;
            if (before_host
                && (next == State::Port || next == State::Pathname || next == State::Search
                    || next == State::Hash))
                set_if_absent(ComponentId::Hostname, "");
            if (before_path && (next == State::Search || next == State::Hash))
                set_if_absent(ComponentId::Pathname, m_protocol_is_special ? "/" : "");
            if (before_search && next == State::Hash)
                set_if_absent(ComponentId::Search, "");
        }
        m_state = next;
        m_index += skip;
        m_component_start = m_index;
        m_increment = 0;
    }

    std::string_view m_text;
    std::vector<Token> m_tokens;
    const std::function<Result<bool>(std::string_view)>& m_is_special_protocol;
    ComponentStrings m_result;
    State m_state = State::Init;
    std::size_t m_index = 0;
    std::size_t m_increment = 1;
    // Counts tokens, not bytes, like m_index.
    std::size_t m_component_start = 0;
    int m_group_depth = 0;
    int m_ipv6_depth = 0;
    bool m_protocol_is_special = false;
};

} // namespace

Result<std::vector<Token>> tokenize(std::string_view text, TokenPolicy policy)
{
    return Tokenizer(text, policy).run();
}

Result<std::vector<Part>> parse_component(std::string_view text, const ComponentOptions& options)
{
    std::vector<Token> tokens = CORVANE_TRY(tokenize(text, TokenPolicy::Strict));
    return ComponentParser(std::move(tokens), options).run();
}

Result<ComponentStrings> split_constructor_string(
    std::string_view text, const std::function<Result<bool>(std::string_view protocol)>& is_special_protocol)
{
    std::vector<Token> tokens = CORVANE_TRY(tokenize(text, TokenPolicy::Lenient));
    // The parser holds the callback by reference, which works because it is a temporary that does
    // not outlive this call.
    return ConstructorStringParser(text, std::move(tokens), is_special_protocol).run();
}

} // namespace corvane::context::url_pattern_syntax
