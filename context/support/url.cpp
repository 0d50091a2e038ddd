#include "context/support/url.hpp"

#include "context/support/glib_ptr.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace corvane::context {

namespace {

struct DefaultPort {
    std::string_view scheme;
    std::uint16_t port;
};

// The schemes with a default port; together with "file" they are WHATWG's "special" schemes,
// which always have a host part and a path that starts with "/".
constexpr std::array<DefaultPort, 5> default_ports { {
    { "http", 80 },
    { "https", 443 },
    { "ws", 80 },
    { "wss", 443 },
    { "ftp", 21 },
} };

std::optional<std::uint16_t> default_port(std::string_view scheme)
{
    auto found = std::find_if(default_ports.begin(), default_ports.end(),
        [&](const DefaultPort& entry) { return entry.scheme == scheme; });
    if (found == default_ports.end())
        return std::nullopt;
    return found->port;
}

bool is_lower_alnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters that stand for themselves in a path segment and that parsing leaves alone.
bool is_plain_path_char(char c)
{
    static constexpr std::string_view k_marks = "-_~!$&'()*+,;=:@";
    return is_lower_alnum(c) || (c >= 'A' && c <= 'Z') || k_marks.find(c) != std::string_view::npos;
}

bool is_special(std::string_view scheme)
{
    return scheme == "file" || default_port(scheme).has_value();
}

std::string ascii_lower(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
        [](unsigned char c) { return static_cast<char>(g_ascii_tolower(static_cast<char>(c))); });
    return lowered;
}

// As browsers do: surrounding C0 controls and spaces go, and tabs and newlines anywhere are dropped.
std::string clean_input(std::string_view text)
{
    auto is_c0_or_space = [](unsigned char c) { return c <= 0x20; };
    while (!text.empty() && is_c0_or_space(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && is_c0_or_space(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string cleaned;
    cleaned.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(cleaned),
        [](char c) { return c != '\t' && c != '\n' && c != '\r'; });
    return cleaned;
}

// The lower-cased scheme of text that starts with one ("alpha *(alnum / + / - / .) :"), else empty.
std::string leading_scheme(std::string_view text)
{
    if (text.empty() || !g_ascii_isalpha(text.front()))
        return {};
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':')
            return ascii_lower(text.substr(0, i));
        if (!g_ascii_isalnum(c) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return {};
}

// Special schemes treat "\" like "/" before the query.
void backslashes_to_slashes(std::string& text)
{
    std::size_t end = std::min(text.find('?'), text.find('#'));
    std::replace(text.begin(),
        end == std::string::npos ? text.end() : text.begin() + static_cast<std::ptrdiff_t>(end), '\\', '/');
}

// As browsers read an authority, its userinfo ends at the last "@": an earlier "@" is the userinfo's
// own, kept escaped ("a@b@host" is user "a%40b" at "host"). GLib ends it at the first, which left
// the rest, "@"s and all, as the host, and the address's text read back as another address.
void escape_inner_at_signs(std::string& text, std::size_t scheme_size)
{
    if (text.compare(scheme_size + 1, 2, "//") != 0)
        return;
    const std::size_t start = scheme_size + 3;
    const std::string_view authority
        = std::string_view(text).substr(start, text.find_first_of("/?#", start) - start);
    const std::size_t last = authority.rfind('@');
    if (last == std::string_view::npos)
        return;
    std::string userinfo;
    for (char c : authority.substr(0, last))
        userinfo += c == '@' ? std::string_view("%40") : std::string_view(&c, 1);
    text.replace(start, last, userinfo);
}

std::string error_text(std::string_view prefix, const std::string& input, const GError* error)
{
    std::string message = std::string(prefix) + " \"" + input + "\"";
    if (error)
        message += std::string(": ") + error->message;
    return message;
}

} // namespace

std::optional<std::uint16_t> Url::effective_port() const
{
    return port ? port : default_port(scheme);
}

std::string Url::origin() const
{
    std::string result = scheme + "://" + host;
    if (port)
        result += ":" + std::to_string(*port);
    return result;
}

std::optional<std::string_view> simple_path_segment(std::string_view address)
{
    std::size_t at = 0;
    if (address.empty() || address[0] < 'a' || address[0] > 'z')
        return std::nullopt;
    while (at < address.size() && (is_lower_alnum(address[at]) || address[at] == '+' || address[at] == '-'))
        ++at;
    if (address.compare(at, 3, "://") != 0)
        return std::nullopt;
    at += 3;
    if (at == address.size() || address[at] < 'a' || address[at] > 'z')
        return std::nullopt; // a host that starts with a letter is never read as an IP address
    while (at < address.size() && (is_lower_alnum(address[at]) || address[at] == '-'))
        ++at;
    if (at == address.size() || address[at] != '/')
        return std::nullopt;
    std::string_view segment = address.substr(at + 1);
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] == '%') {
            if (i + 2 >= segment.size() || !is_hex(segment[i + 1]) || !is_hex(segment[i + 2]))
                return std::nullopt;
            // An escaped dot could make the segment a dot segment.
            if (segment[i + 1] == '2' && (segment[i + 2] == 'e' || segment[i + 2] == 'E'))
                return std::nullopt;
            i += 2;
        } else if (!is_plain_path_char(segment[i])) {
            return std::nullopt;
        }
    }
    return segment;
}

Result<Url> parse_url(std::string_view text)
{
    std::string input = clean_input(text);
    std::string scheme = leading_scheme(input);
    if (scheme.empty())
        return Error(error_text("not an absolute address:", input, nullptr));
    if (is_special(scheme))
        backslashes_to_slashes(input);
    // As browsers read it, a file address with no "/" after its scheme has an empty host and a path
    // from the root: "file:a" is "file:///a". Read as it stands, its path would not start with "/",
    // and its text, "file://a", would read back with that path's first segment as the host.
    if (scheme == "file" && input.compare(scheme.size() + 1, 1, "/") != 0)
        input.insert(scheme.size() + 1, "///");
    escape_inner_at_signs(input, scheme.size());

    GError* raw_error = nullptr;
    GUriPtr uri(g_uri_parse(input.c_str(), G_URI_FLAGS_ENCODED, &raw_error));
    GErrorPtr error(raw_error);
    if (!uri)
        return Error(error_text("invalid address", input, error.get()));

    Url url;
    url.scheme = ascii_lower(g_uri_get_scheme(uri.get()));
    const char* host = g_uri_get_host(uri.get());
    // A file address always has a (possibly empty) host part, as "file:///tmp/x".
    bool has_authority = host != nullptr || url.scheme == "file";
    if (host) {
        url.host = ascii_lower(host);
        if (url.host.find(':') != std::string::npos)
            url.host = "[" + url.host + "]";
    }
    if (is_special(url.scheme) && url.scheme != "file" && url.host.empty())
        return Error(error_text("address without a host:", input, nullptr));
    if (const char* userinfo = g_uri_get_userinfo(uri.get()))
        url.userinfo = userinfo;
    if (int port = g_uri_get_port(uri.get()); port >= 0 && default_port(url.scheme) != port)
        url.port = static_cast<std::uint16_t>(port);
    url.path = g_uri_get_path(uri.get());
    if (url.path.empty() && is_special(url.scheme))
        url.path = "/";
    const char* query = g_uri_get_query(uri.get());
    const char* fragment = g_uri_get_fragment(uri.get());
    url.query = query ? query : "";
    url.fragment = fragment ? fragment : "";

    url.text = url.scheme + ":";
    if (has_authority) {
        url.text += "//";
        if (!url.userinfo.empty())
            url.text += url.userinfo + "@";
        url.text += url.host;
        if (url.port)
            url.text += ":" + std::to_string(*url.port);
    } else if (url.path.starts_with("//")) {
        // Without a host, "scheme://..." would read back with the path's first segment as the host.
        url.text += "/.";
    }
    url.text += url.path;
    if (query)
        url.text += "?" + url.query;
    if (fragment)
        url.text += "#" + url.fragment;
    return url;
}

Result<Url> parse_url_remembered(std::string_view text)
{
    // Four addresses cover one page's calls: its Origin, that Origin's normalised form (which the
    // origin's classification reads) and the page's own address, with room for a second page.
    struct Parsed {
        std::string input;
        Url url;
    };
    constexpr std::size_t k_kept = 4;
    thread_local std::vector<Parsed> recent;
    thread_local std::size_t oldest = 0;

    for (const Parsed& parsed : recent) {
        if (parsed.input == text)
            return parsed.url;
    }
    auto url = parse_url(text);
    if (!url)
        return url;
    if (recent.size() < k_kept) {
        recent.push_back({ std::string(text), *url });
    } else {
        recent[oldest] = { std::string(text), *url };
        oldest = (oldest + 1) % k_kept;
    }
    return url;
}

Result<std::string> join_url(const Url& base, std::string_view relative)
{
    std::string reference = clean_input(relative);
    if (!leading_scheme(reference).empty()) {
        auto absolute = CORVANE_TRY(parse_url(reference));
        return std::move(absolute.text);
    }

    // An address without hierarchy ("data:...", "about:blank") can only gain a fragment.
    bool hierarchical = base.text.compare(base.scheme.size() + 1, 1, "/") == 0;
    if (!hierarchical) {
        if (reference.empty() || reference.front() != '#')
            return Error("cannot resolve \"" + reference + "\" against \"" + base.text + "\"");
        return base.text.substr(0, base.text.find('#')) + reference;
    }
    if (is_special(base.scheme))
        backslashes_to_slashes(reference);

    GError* raw_error = nullptr;
    GCharPtr joined(
        g_uri_resolve_relative(base.text.c_str(), reference.c_str(), G_URI_FLAGS_ENCODED, &raw_error));
    GErrorPtr error(raw_error);
    if (!joined)
        return Error(error_text("cannot resolve", reference, error.get()));
    auto url = CORVANE_TRY(parse_url(joined.get()));
    return std::move(url.text);
}

} // namespace corvane::context
