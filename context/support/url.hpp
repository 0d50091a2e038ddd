#pragma once

#include "context/support/result.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::context {

// An absolute URL, parsed and normalised close to the WHATWG URL rules: scheme and host in lower
// case, dot segments removed, "/" as the path of an http(s)/ws(s) address without one, the scheme's
// default port dropped. Components keep their percent-encoding.
struct Url {
    std::string scheme;
    std::string userinfo; // "user:password" before "@", empty when absent
    std::string host; // IPv6 literals keep their brackets, as in "[::1]"
    std::optional<std::uint16_t> port; // only a port that differs from the scheme's default
    std::string path;
    std::string query; // without "?"
    std::string fragment; // without "#"
    std::string text; // the whole address, serialised

    // The explicit port, or the default port of a scheme that has one (http, https, ws, wss, ftp).
    [[nodiscard]] std::optional<std::uint16_t> effective_port() const;
    // "scheme://host" plus ":port" when the address names a non-default port.
    [[nodiscard]] std::string origin() const;

    friend bool operator==(const Url&, const Url&) = default;
};

// Parses an absolute address; relative references and malformed addresses are errors.
Result<Url> parse_url(std::string_view text);

// parse_url for addresses that come back again and again, as a page's address and Origin do on
// each of its bridge calls: the last few addresses that parsed on this thread are kept with their
// Url, so a repeat costs a comparison and a copy. Failures are not kept; they parse again.
Result<Url> parse_url_remembered(std::string_view text);

// The one path segment of an address shaped exactly "scheme://host/segment": lower-case scheme and
// host (a letter first), a segment of plain characters and well-formed percent escapes, no dot
// anywhere in it. Such an address always parses, to the path "/" and this segment (the parse may
// spell an escape differently, never with another meaning), so a caller that meets one, as the
// bridge script's requests are, can skip the full parse. Any other address gives nothing.
std::optional<std::string_view> simple_path_segment(std::string_view address);

// Resolves `relative` against `base` by the URL-join rules and returns the serialised result.
Result<std::string> join_url(const Url& base, std::string_view relative);

} // namespace corvane::context
