/*
 * Compiles a URL pattern into one matcher per address component and tests addresses against them.
 * Parsing splits the text, fills in what was left unsaid, drops a default port, and compiles each
 * component with its own delimiter and text encoding. Matching splits the address into the same
 * components, in the same slots, and requires every one to fit. Within a component, the matcher
 * tries the possible ends of each part in turn and backtracks when the rest does not fit.
 */
#include "context/permissions/url_pattern.hpp"

#include "context/permissions/url_pattern_syntax.hpp"
#include "context/support/glib_ptr.hpp"
#include "context/support/url.hpp"

#include <glib.h>

#include <algorithm>
#include <vector>

namespace corvane::context {

using namespace url_pattern_syntax;

// One compiled component pattern. Matching walks the parts with backtracking; failed (part, offset)
// pairs are remembered, so a hostile address costs at most parts × length × length steps.
class UrlPattern::Component {
public:
    Component(std::vector<Part> parts, std::optional<char> delimiter)
        : m_parts(std::move(parts))
        , m_delimiter(delimiter)
    {
    }

    [[nodiscard]] bool matches(std::string_view input) const
    {
        // One flag for each pair of part and offset, with offsets running from 0 to the length
        // inclusive. With 2 parts and 3 characters that is 3 × 4 = 12 flags, and part 1 at offset
        // 2 has index 1 × 4 + 2 = 6.
        Walk walk { *this, input, std::vector<bool>((m_parts.size() + 1) * (input.size() + 1), false) };
        return walk.match(0, 0);
    }

private:
    struct Walk {
        const Component& component;
        std::string_view input;
        std::vector<bool> failed;

        // Tells whether the parts from this one on can consume exactly the input from the offset
        // on. It recurses once per part, so its depth follows the pattern and not the address;
        // repetitions are unrolled in part_ends.
        bool match(std::size_t part, std::size_t offset)
        {
            // The match covers the whole input: "https" does not accept "https2", as one character
            // is left over.
            if (part == component.m_parts.size())
                return offset == input.size();
            std::size_t memo = part * (input.size() + 1) + offset;
            if (failed[memo])
                return false;
            for (std::size_t end : component.part_ends(component.m_parts[part], input, offset)) {
                if (match(part + 1, end))
                    return true;
            }
            // Whether the rest fits depends only on part and offset, not on how they were reached,
            // so a failure holds for the entire walk.
            failed[memo] = true;
            return false;
        }
    };

    // Every offset at which one occurrence of prefix, group and suffix can end.
    void unit_ends(
        const Part& part, std::string_view input, std::size_t offset, std::vector<std::size_t>& ends) const
    {
        // The offset never exceeds the input's length, since every recorded end lies behind text
        // that was found in the input; substr therefore cannot throw.
        if (!input.substr(offset).starts_with(part.prefix))
            return;
        std::size_t start = offset + part.prefix.size();
        auto add = [&](std::size_t end) {
            if (input.substr(end).starts_with(part.suffix))
                ends.push_back(end + part.suffix.size());
        };
        switch (part.kind) {
        case PartKind::Fixed:
            if (input.substr(start).starts_with(part.value))
                add(start + part.value.size());
            break;
        case PartKind::Segment: {
            // One or more characters, none of them the delimiter; longest first, as most groups
            // run to the end of their segment.
            std::size_t limit = input.size();
            // When no delimiter follows, find returns npos and the minimum keeps the input's
            // length. For "/docs/a" with prefix "/" and delimiter "/", start is 1 and limit is 5,
            // giving the ends 5, 4, 3 and 2. A delimiter right at start makes limit equal start,
            // and nothing is added.
            if (m_delimiter)
                limit = std::min(limit, input.find(*m_delimiter, start));
            for (std::size_t end = limit; end > start; --end)
                add(end);
            break;
        }
        case PartKind::Full:
            // Unlike a segment, this may be empty and may cross delimiters. With 3 characters and
            // start 1 the ends are 3, 2 and 1. The decrement inside the condition lets the
            // unsigned loop reach 0 and stop there.
            for (std::size_t end = input.size() + 1; end-- > start;)
                add(end);
            break;
        }
    }

    // Lists the offsets where the part, with its modifier applied, can end. An empty list means
    // the part cannot match at this offset.
    std::vector<std::size_t> part_ends(const Part& part, std::string_view input, std::size_t offset) const
    {
        std::vector<std::size_t> ends;
        // Zero occurrences consume nothing, so the part can end where it began.
        if (part.modifier == Modifier::Optional || part.modifier == Modifier::ZeroOrMore)
            ends.push_back(offset);
        // Marks where the ends after one occurrence begin, so the loop below does not start again
        // from the zero-occurrence entry.
        std::size_t first_unit = ends.size();
        unit_ends(part, input, offset, ends);
        if (part.modifier == Modifier::ZeroOrMore || part.modifier == Modifier::OneOrMore) {
            // Repetitions: keep extending every end reached so far by one more occurrence.
            std::vector<bool> seen(input.size() + 1, false);
            for (std::size_t end : ends)
                seen[end] = true;
            // The loop goes by index because ends grows while it is walked, which would invalidate
            // iterators. For "/a/b", prefix "/", a segment and delimiter "/", the first occurrence
            // ends at 2 and extending it adds 4.
            for (std::size_t i = first_unit; i < ends.size(); ++i) {
                std::vector<std::size_t> more;
                unit_ends(part, input, ends[i], more);
                for (std::size_t end : more) {
                    // An occurrence may be empty or reach an end already found; recording each new
                    // offset only once is what makes the loop finish.
                    if (!seen[end]) {
                        seen[end] = true;
                        ends.push_back(end);
                    }
                }
            }
        }
        return ends;
    }

    std::vector<Part> m_parts;
    std::optional<char> m_delimiter;
};

namespace {

// The table serves two purposes: telling whether a scheme pattern can mean a scheme with "/"
// paths, and recognising a default port that is written out.
struct SpecialScheme {
    std::string_view scheme;
    std::string_view default_port; // empty for "file"
};

constexpr std::array<SpecialScheme, 6> special_schemes { {
    { "ftp", "21" },
    { "file", "" },
    { "http", "80" },
    { "https", "443" },
    { "ws", "80" },
    { "wss", "443" },
} };

// The enumerators serve as array indexes, and parse casts indexes back to them, so they must run
// from 0 to component_count - 1.
std::size_t slot(ComponentId id)
{
    return static_cast<std::size_t>(id);
}

std::string ascii_lower(std::string_view text)
{
    std::string lowered(text);
    // The GLib function ignores the locale and leaves bytes outside ASCII alone.
    std::ranges::transform(lowered, lowered.begin(), [](char c) { return g_ascii_tolower(c); });
    return lowered;
}

// Percent-encodes what an address never carries raw: controls, space, non-ASCII bytes and the few
// characters the URL rules escape everywhere.
std::string percent_encode_unsafe(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        // Without the unsigned type, bytes from 0x80 up could be negative, and the comparisons and
        // the shift into the hex table would go wrong.
        auto byte = static_cast<unsigned char>(c);
        // A "%" is not escaped, so text that is already encoded stays as it is: "a b" becomes
        // "a%20b", and "a%20b" is unchanged.
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`') {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

Result<std::string> encode_protocol(std::string_view text)
{
    bool valid = std::ranges::all_of(
        text, [](char c) { return g_ascii_isalnum(c) || c == '+' || c == '-' || c == '.'; });
    if (!valid)
        return Error("invalid scheme text `" + std::string(text) + "`");
    return ascii_lower(text);
}

Result<std::string> encode_hostname(std::string_view text)
{
    // Colon and square brackets are not in the list, so an IPv6 address in brackets passes.
    constexpr std::string_view forbidden = " #%/<>?@\\^|";
    if (text.find_first_of(forbidden) != std::string_view::npos)
        return Error("invalid host text `" + std::string(text) + "`");
    bool ascii = std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return ascii_lower(text);
    // Internationalised labels are matched in their ASCII (punycode) form, as addresses carry them.
    // The conversion needs UTF-8: given other bytes it reads memory it never wrote.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return Error("invalid host text `" + std::string(text) + "`");
    // GLib expects a NUL-terminated string, hence the temporary copy. It returns null when the
    // name cannot be converted; "bücher" becomes "xn--bcher-kva".
    GCharPtr converted(g_hostname_to_ascii(std::string(text).c_str()));
    if (!converted)
        return Error("invalid host text `" + std::string(text) + "`");
    return ascii_lower(converted.get());
}

Result<std::string> encode_port(std::string_view text)
{
    bool digits = std::ranges::all_of(text, [](char c) { return g_ascii_isdigit(c); });
    // The order matters: stoul runs only on one to five digits, so it cannot throw. "65535"
    // passes, "65536" does not, and empty text is accepted as no port.
    if (!digits || text.size() > 5 || (!text.empty() && std::stoul(std::string(text)) > 65535))
        return Error("invalid port text `" + std::string(text) + "`");
    return std::string(text);
}

Result<std::string> encode_other(std::string_view text)
{
    return percent_encode_unsafe(text);
}

ComponentOptions options_for(ComponentId id, bool special_scheme)
{
    switch (id) {
    case ComponentId::Protocol:
        return { std::nullopt, "", encode_protocol };
    case ComponentId::Hostname:
        return { '.', "", encode_hostname };
    case ComponentId::Port:
        return { std::nullopt, "", encode_port };
    case ComponentId::Pathname:
        // Only with a special scheme is the path divided at "/". Otherwise it has no delimiter,
        // and a segment group may run across slashes.
        if (special_scheme)
            return { '/', "/", encode_other };
        return { std::nullopt, "", encode_other };
    case ComponentId::Username:
    case ComponentId::Password:
    case ComponentId::Search:
    case ComponentId::Hash:
        break;
    }
    return { std::nullopt, "", encode_other };
}

// The parser and the matcher get their delimiter from the same options, so both agree on where a
// segment ends.
Result<UrlPattern::Component> compile(ComponentId id, std::string_view text, bool special_scheme)
{
    ComponentOptions options = options_for(id, special_scheme);
    std::vector<Part> parts = CORVANE_TRY(parse_component(text, options));
    return UrlPattern::Component(std::move(parts), options.delimiter);
}

// Whether the scheme pattern accepts one of the special schemes (which have a host and "/" paths).
Result<bool> matches_special_scheme(std::string_view protocol)
{
    // The flag affects only path options, so passing false here does not influence the answer. A
    // scheme pattern of "*" counts as special because it accepts "http" among others.
    auto component = CORVANE_TRY(compile(ComponentId::Protocol, protocol, false));
    return std::ranges::any_of(
        special_schemes, [&](const SpecialScheme& special) { return component.matches(special.scheme); });
}

// The address split the way patterns see it.
std::optional<std::array<std::string, component_count>> components_of(std::string_view address)
{
    auto url = parse_url(address);
    if (!url)
        return std::nullopt;
    // Components the address lacks stay empty strings, and the pattern is still tested against
    // them.
    std::array<std::string, component_count> components;
    components[slot(ComponentId::Protocol)] = url->scheme;
    std::string_view userinfo = url->userinfo;
    std::size_t colon = userinfo.find(':');
    // The first colon divides the two, so "user:a:b" has the password "a:b". Without a colon, npos
    // makes the entire userinfo the username.
    components[slot(ComponentId::Username)] = std::string(userinfo.substr(0, colon));
    if (colon != std::string_view::npos)
        components[slot(ComponentId::Password)] = std::string(userinfo.substr(colon + 1));
    components[slot(ComponentId::Hostname)] = url->host;
    if (url->port)
        components[slot(ComponentId::Port)] = std::to_string(*url->port);
    components[slot(ComponentId::Pathname)] = url->path;
    components[slot(ComponentId::Search)] = url->query;
    components[slot(ComponentId::Hash)] = url->fragment;
    return components;
}

} // namespace

UrlPattern::UrlPattern(
    std::string text, std::array<std::shared_ptr<const Component>, component_count> components)
    : m_text(std::move(text))
    , m_components(std::move(components))
{
}

Result<UrlPattern> UrlPattern::parse(std::string_view text)
{
    auto failure = [&](const Error& error) {
        return Error("invalid URL pattern `" + std::string(text) + "`: " + error.message);
    };
    auto strings = split_constructor_string(text, matches_special_scheme);
    if (!strings)
        return failure(strings.error());

    // These references point into the optionals held by strings, so they see the values filled in
    // below. They may be dereferenced only after that loop has given each one a value.
    auto& protocol = strings->at(slot(ComponentId::Protocol));
    auto& port = strings->at(slot(ComponentId::Port));
    // Components the pattern leaves unsaid match anything.
    for (auto& component : *strings) {
        if (!component)
            component = "*";
    }
    // "https://example.com:443" names the default port, which addresses leave out.
    for (const SpecialScheme& special : special_schemes) {
        // The comparison is textual: "https" with "443" loses its port, while "https" with "80" or
        // a scheme pattern with wildcards keeps it. The empty string, unlike "*", accepts only an
        // address without a port.
        if (*protocol == special.scheme && !special.default_port.empty() && *port == special.default_port)
            port = std::string();
    }

    // This has to be known before the loop, because the path component is compiled according to
    // it. The scheme is already filled in, so an unsaid one is tested as "*".
    auto special = matches_special_scheme(*protocol);
    if (!special)
        return failure(special.error());
    std::array<std::shared_ptr<const Component>, component_count> components;
    for (std::size_t i = 0; i < component_count; ++i) {
        auto component = compile(static_cast<ComponentId>(i), *strings->at(i), *special);
        if (!component)
            return failure(component.error());
        // Components are shared and const, so copies of a pattern can use the same compiled parts.
        components[i] = std::make_shared<const Component>(std::move(component).value());
    }
    return UrlPattern(std::string(text), std::move(components));
}

bool UrlPattern::matches(std::string_view url) const
{
    // An address that cannot be parsed matches no pattern, not even one made of wildcards.
    auto components = components_of(url);
    if (!components)
        return false;
    for (std::size_t i = 0; i < component_count; ++i) {
        if (!m_components[i]->matches((*components)[i]))
            return false;
    }
    return true;
}

} // namespace corvane::context
