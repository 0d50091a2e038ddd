#include "context/permissions/url_pattern.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace corvane::context {
namespace {

struct MatchCase {
    std::string_view pattern;
    std::string_view url;
    bool matches;
};

class UrlPatternMatch : public ::testing::TestWithParam<MatchCase> { };

TEST_P(UrlPatternMatch, MatchesEveryComponent)
{
    const MatchCase& c = GetParam();
    auto pattern = UrlPattern::parse(c.pattern);
    ASSERT_TRUE(pattern) << pattern.error().message;
    EXPECT_EQ(pattern->matches(c.url), c.matches)
        << "pattern `" << c.pattern << "`, address `" << c.url << "`";
}

INSTANTIATE_TEST_SUITE_P(NamedGroups, UrlPatternMatch,
    ::testing::Values(
        // A named group is one path segment.
        MatchCase { "https://example.com/books/:id", "https://example.com/books/123", true },
        MatchCase { "https://example.com/books/:id", "https://example.com/books", false },
        MatchCase { "https://example.com/books/:id", "https://example.com/books/", false },
        MatchCase { "https://example.com/books/:id", "https://example.com/books/123/456", false },
        MatchCase { "https://example.com/books/:id", "http://example.com/books/123", false },
        MatchCase { "https://example.com/foo/:image.jpg", "https://example.com/foo/cat.jpg", true },
        MatchCase { "https://example.com/foo/:image.jpg", "https://example.com/foo/cat.png", false },
        MatchCase { "https://example.com/:category/*", "https://example.com/products/shoes/red", true },
        MatchCase { "https://example.com/:category/*", "https://example.com/products", false },
        // In the host name a named group is one label.
        MatchCase { "https://:sub.example.com/*", "https://api.example.com/x", true },
        MatchCase { "https://:sub.example.com/*", "https://a.b.example.com/x", false },
        MatchCase { "https://:sub.example.com/*", "https://example.com/x", false },
        // Modifiers: "?" optional (with its "/" prefix), "*" zero or more, "+" one or more segments.
        MatchCase { "https://example.com/books/:id?", "https://example.com/books", true },
        MatchCase { "https://example.com/books/:id?", "https://example.com/books/12", true },
        MatchCase { "https://example.com/books/:id?", "https://example.com/books/", false },
        MatchCase { "https://example.com/books/:id?", "https://example.com/books/1/2", false },
        MatchCase { "https://example.com/files/:path*", "https://example.com/files", true },
        MatchCase { "https://example.com/files/:path*", "https://example.com/files/a/b/c", true },
        MatchCase { "https://example.com/files/:path*", "https://example.com/files/", false },
        MatchCase { "https://example.com/files/:path+", "https://example.com/files/a/b", true },
        MatchCase { "https://example.com/files/:path+", "https://example.com/files", false },
        MatchCase { "https://example.com/:a-:b", "https://example.com/x-y", true },
        MatchCase { "https://example.com/:a-:b", "https://example.com/xy", false }));

INSTANTIATE_TEST_SUITE_P(Wildcards, UrlPatternMatch,
    ::testing::Values(
        // "*" runs over any characters, delimiters included, and may be empty.
        MatchCase { "https://example.com/foo/*", "https://example.com/foo/", true },
        MatchCase { "https://example.com/foo/*", "https://example.com/foo/bar/baz", true },
        MatchCase { "https://example.com/foo/*", "https://example.com/foo", false },
        MatchCase { "https://example.com/foo/*", "https://example.com/foobar", false },
        MatchCase { "https://example.com/foo*", "https://example.com/foobar", true },
        MatchCase { "https://*.example.com/*", "https://api.example.com/v1", true },
        MatchCase { "https://*.example.com/*", "https://a.b.example.com/", true },
        MatchCase { "https://*.example.com/*", "https://example.com/", false },
        MatchCase { "https://*.example.com/*", "https://example.com.evil.org/", false },
        MatchCase { "https://*.example.com/*", "https://evil.org/.example.com/", false },
        MatchCase { "https://{*.}?example.com/*", "https://example.com/", true },
        MatchCase { "https://{*.}?example.com/*", "https://www.example.com/", true },
        MatchCase { "https://{*.}?example.com/*", "https://www.example.org/", false },
        MatchCase { "https://example.com/*", "https://example.com.evil.org/", false },
        MatchCase { "http{s}?://example.com/*", "http://example.com/", true },
        MatchCase { "http{s}?://example.com/*", "https://example.com/", true },
        MatchCase { "http{s}?://example.com/*", "ftp://example.com/", false },
        MatchCase { "*://example.com/*", "wss://example.com/socket", true },
        MatchCase { "https://example.com/{shop/}?cart", "https://example.com/cart", true },
        MatchCase { "https://example.com/{shop/}?cart", "https://example.com/shop/cart", true },
        MatchCase { "https://example.com/{shop/}?cart", "https://example.com/shopcart", false }));

INSTANTIATE_TEST_SUITE_P(Components, UrlPatternMatch,
    ::testing::Values(
        // The port: absent means the default one; the default port written out is the same thing.
        MatchCase { "https://example.com/*", "https://example.com:8080/", false },
        MatchCase { "https://example.com/*", "https://example.com:443/a", true },
        MatchCase { "https://example.com:443/*", "https://example.com/a", true },
        MatchCase { "https://example.com:8080/foo/:id", "https://example.com:8080/foo/42", true },
        MatchCase { "https://example.com:8080/foo/:id", "https://example.com/foo/42", false },
        MatchCase { "https://example.com:*/*", "https://example.com:9999/x", true },
        MatchCase { "http://localhost:80/*", "http://localhost/", true },
        // Search and hash match anything when the pattern stops before them...
        MatchCase { "https://example.com/foo", "https://example.com/foo?q=1#top", true },
        MatchCase { "https://example.com", "https://example.com/any/path", true },
        // ...and are exact when it names them; a hash makes an unnamed search empty.
        MatchCase { "https://example.com/foo?bar", "https://example.com/foo?bar", true },
        MatchCase { "https://example.com/foo?bar", "https://example.com/foo?baz", false },
        MatchCase { "https://example.com/foo?bar", "https://example.com/foo", false },
        MatchCase { "https://example.com/foo?q=:term", "https://example.com/foo?q=shoes", true },
        MatchCase { "https://example.com/a#h", "https://example.com/a#h", true },
        MatchCase { "https://example.com/a#h", "https://example.com/a?x#h", false },
        MatchCase { "https://example.com/a#h", "https://example.com/a#i", false },
        MatchCase { "https://example.com?q", "https://example.com/?q", true },
        // User name and password.
        MatchCase { "https://user:*@example.com/*", "https://user:secret@example.com/x", true },
        MatchCase { "https://user:*@example.com/*", "https://other:secret@example.com/x", false },
        // Scheme and host compare without case; the path with case.
        MatchCase { "HTTPS://EXAMPLE.com/*", "https://example.com/a", true },
        MatchCase { "https://example.com/*", "https://Example.COM/a", true },
        MatchCase { "https://example.com/Foo", "https://example.com/foo", false },
        // Escaped syntax characters are literal text.
        MatchCase { "https://example.com/\\:id", "https://example.com/:id", true },
        MatchCase { "https://example.com/\\:id", "https://example.com/42", false },
        MatchCase { "https://example.com/a\\*", "https://example.com/a*", true },
        MatchCase { "https://example.com/a\\*", "https://example.com/ab", false },
        // Literal path text is compared in its percent-encoded form.
        MatchCase { "https://example.com/caf\xc3\xa9", "https://example.com/caf%C3%A9", true },
        // The address is normalised before matching: dot segments cannot climb out of a prefix.
        MatchCase { "https://example.com/public/*", "https://example.com/public/../admin", false },
        MatchCase { "https://example.com/admin", "https://example.com/public/../admin", true },
        // What does not parse as an absolute address never matches.
        MatchCase { "https://example.com/*", "not an address", false },
        MatchCase { "https://example.com/*", "/relative/path", false }, MatchCase { "*://*/*", "", false }));

TEST(UrlPattern, RejectsMalformedPatterns)
{
    for (std::string_view text : {
             "/foo/*", // relative: there is no base address
             "example.com", // no scheme
             "https://example.com/(\\d+)", // custom regular expression
             "https://example.com/{foo", // unclosed group
             "https://example.com/foo}", // stray group close
             "https://example.com/{a{b}}", // nested group
             "https://example.com/:a/:a", // duplicate group name
             "https://example.com:8a/", // port is not a number
             "https://example.com:65536/", // port out of range
             "https://example.com/:", // group without a name
             "https://exa mple.com/", // forbidden host character
             "https://caf\xe9.example/", // a host that is not UTF-8 (Latin-1) has no ASCII form
             "https://example.com/a\\", // trailing escape
         }) {
        auto pattern = UrlPattern::parse(text);
        ASSERT_FALSE(pattern) << "`" << text << "` should not parse";
        EXPECT_NE(pattern.error().message.find(std::string(text)), std::string::npos)
            << pattern.error().message;
    }
}

TEST(UrlPattern, CopiesMatchLikeTheOriginal)
{
    auto pattern = UrlPattern::parse("https://*.example.com/shop/:item");
    ASSERT_TRUE(pattern);
    UrlPattern copy = *pattern;
    EXPECT_EQ(copy, *pattern);
    EXPECT_EQ(copy.text(), "https://*.example.com/shop/:item");
    EXPECT_TRUE(copy.matches("https://eu.example.com/shop/hat"));
    EXPECT_FALSE(copy.matches("https://eu.example.com/shop/hat/red"));
}

TEST(UrlPattern, LongHostileAddressIsAnsweredWithoutBlowingUp)
{
    auto pattern = UrlPattern::parse("https://example.com/*a*a*a*b");
    ASSERT_TRUE(pattern);
    std::string address = "https://example.com/" + std::string(500, 'a');
    EXPECT_FALSE(pattern->matches(address));
    EXPECT_TRUE(pattern->matches(address + "b"));
}

} // namespace
} // namespace corvane::context
