#pragma once

#include "context/support/result.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The URL Pattern syntax, below the matcher: tokens, the parts of one component pattern, and the
// split of a constructor string into component patterns.
namespace corvane::context::url_pattern_syntax {

enum class TokenType {
    Open,
    Close,
    Regexp,
    Name,
    Char,
    EscapedChar,
    OtherModifier,
    Asterisk,
    End,
    InvalidChar
};

struct Token {
    TokenType type = TokenType::End;
    std::size_t index = 0; // byte offset of the token in the pattern text
    std::string_view value; // the name without ":", the escaped character without "\", the regexp body
};

// Strict tokenizing fails on a stray "\", ":" or "("; lenient tokenizing (for constructor strings,
// whose ":" also separates scheme and port) turns them into InvalidChar tokens.
enum class TokenPolicy { Strict, Lenient };
Result<std::vector<Token>> tokenize(std::string_view text, TokenPolicy policy);

enum class PartKind { Fixed, Segment, Full };
enum class Modifier { None, Optional, ZeroOrMore, OneOrMore };

// One piece of a component pattern: literal text, or a group that matches one segment (no delimiter
// inside) or any run of characters, framed by a prefix and a suffix, possibly optional or repeated.
struct Part {
    PartKind kind = PartKind::Fixed;
    std::string value; // Fixed: the literal text
    std::string prefix;
    std::string suffix;
    Modifier modifier = Modifier::None;

    friend bool operator==(const Part&, const Part&) = default;
};

// How a component's pattern reads: the character that ends a segment ('.' in host names, '/' in
// paths, none elsewhere), the prefix that a group takes along ("/" in paths), and how literal text
// is brought to the form the parsed address has.
struct ComponentOptions {
    std::optional<char> delimiter;
    std::string_view prefix;
    std::function<Result<std::string>(std::string_view)> encode;
};

Result<std::vector<Part>> parse_component(std::string_view text, const ComponentOptions& options);

// The eight components, in URL order.
enum class ComponentId { Protocol, Username, Password, Hostname, Port, Pathname, Search, Hash };
inline constexpr std::size_t component_count = 8;

// The component patterns a constructor string names; nullopt where it says nothing. The scheme is
// required: without a base address a pattern cannot be relative.
using ComponentStrings = std::array<std::optional<std::string>, component_count>;
Result<ComponentStrings> split_constructor_string(
    std::string_view text, const std::function<Result<bool>(std::string_view protocol)>& is_special_protocol);

} // namespace corvane::context::url_pattern_syntax
