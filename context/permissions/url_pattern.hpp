#pragma once

#include "context/support/result.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace corvane::context {

// Called by CommandGrant::matches_origin (command_grant.cpp) for a grant to Remote pages, which
// carries one of these. The compiled grants are all Local, so in this build only the URL-pattern
// fuzzer and the tests parse one; the authority still matches remote pages by it when a grant asks.

// A page-address pattern in the URL Pattern constructor-string syntax, for example
// "https://*.example.com/*" or "https://example.com:8080/books/:id". Each URL component (protocol,
// username, password, hostname, port, pathname, search, hash) is matched on its own; components the
// string leaves out after the authority match anything. Supported per component: literal text,
// "*" wildcards, ":name" groups (one hostname label or one path segment), "{...}" groups and the
// modifiers "?", "*" and "+". Custom regular-expression groups "(...)" are rejected.
class UrlPattern {
public:
    static Result<UrlPattern> parse(std::string_view text);

    // Whether the absolute address `url` matches every component. An unparsable address never matches.
    [[nodiscard]] bool matches(std::string_view url) const;
    [[nodiscard]] const std::string& text() const { return m_text; }

    friend bool operator==(const UrlPattern& a, const UrlPattern& b) { return a.m_text == b.m_text; }

    class Component;
    static constexpr std::size_t component_count = 8;

private:
    UrlPattern(std::string text, std::array<std::shared_ptr<const Component>, component_count> components);

    std::string m_text;
    // Compiled once, immutable, shared by the copies that grant resolution hands out.
    std::array<std::shared_ptr<const Component>, component_count> m_components;
};

} // namespace corvane::context
