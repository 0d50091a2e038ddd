#include "context/support/percent.hpp"
#include "context/support/url.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace corvane::context {
namespace {

struct ParseCase {
    std::string_view input;
    std::string_view text;
    std::string_view host;
    std::optional<std::uint16_t> port;
    std::string_view path;
    std::string_view query = "";
    std::string_view fragment = "";
    std::string_view userinfo = "";
};

TEST(Url, ParsesAndNormalisesAbsoluteAddresses)
{
    const std::vector<ParseCase> cases {
        { "HTTPS://Shop.Example.COM/", "https://shop.example.com/", "shop.example.com", std::nullopt, "/" },
        { "https://shop.example.com:443/a", "https://shop.example.com/a", "shop.example.com", std::nullopt,
            "/a" },
        { "https://shop.example.com:8443", "https://shop.example.com:8443/", "shop.example.com", 8443, "/" },
        { "http://127.0.0.1:47615/", "http://127.0.0.1:47615/", "127.0.0.1", 47615, "/" },
        { "http://h:80/", "http://h/", "h", std::nullopt, "/" },
        { "ws://h:80/chat", "ws://h/chat", "h", std::nullopt, "/chat" },
        { "wss://h:443", "wss://h/", "h", std::nullopt, "/" },
        { "http://[::1]:8080/x", "http://[::1]:8080/x", "[::1]", 8080, "/x" },
        { "http://[::1]:80/", "http://[::1]/", "[::1]", std::nullopt, "/" },
        { "app://localhost", "app://localhost", "localhost", std::nullopt, "" },
        { "app://localhost/index.html", "app://localhost/index.html", "localhost", std::nullopt,
            "/index.html" },
        { "app://localhost:80/", "app://localhost:80/", "localhost", 80, "/" },
        { "data:text/html,hi", "data:text/html,hi", "", std::nullopt, "text/html,hi" },
        { "about:blank", "about:blank", "", std::nullopt, "blank" },
        { "file:///tmp/x", "file:///tmp/x", "", std::nullopt, "/tmp/x" },
        { "file:/tmp/x", "file:///tmp/x", "", std::nullopt, "/tmp/x" },
        // Without a "/" after the scheme the path still starts at the root; the first segment is
        // not a host, even where it could be read as one.
        { "file:tmp/./x", "file:///tmp/x", "", std::nullopt, "/tmp/x" },
        { "FILE:h:1/x?q", "file:///h:1/x?q", "", std::nullopt, "/h:1/x", "q" },
        { "file:", "file:///", "", std::nullopt, "/" },
        { "http://h/a/./b/../c?q=1#top", "http://h/a/c?q=1#top", "h", std::nullopt, "/a/c", "q=1", "top" },
        { "http://h/?", "http://h/?", "h", std::nullopt, "/" },
        { "http://h/#", "http://h/#", "h", std::nullopt, "/" },
        { "http://h\\a\\b", "http://h/a/b", "h", std::nullopt, "/a/b" },
        { "  http://h/\n ", "http://h/", "h", std::nullopt, "/" },
        { "http://h/a b/%7e", "http://h/a%20b/~", "h", std::nullopt, "/a%20b/~" },
        // A path that starts with "//" after its dot segments go, in an address without a host: the
        // text keeps a "/." before it, or the path's first segment would read back as a host.
        { "app:/a/..//evil.example/x", "app:/.//evil.example/x", "", std::nullopt, "//evil.example/x" },
        { "app:/.//b", "app:/.//b", "", std::nullopt, "//b" },
        // The userinfo ends at the authority's last "@", the earlier ones escaped in it; an "@" in
        // the path or query is the path's or the query's.
        { "https://a@b@shop.example/p", "https://a%40b@shop.example/p", "shop.example", std::nullopt, "/p",
            "", "", "a%40b" },
        { "app://@@@lo.@@lhost/x/../y", "app://%40%40%40lo.%40@lhost/y", "lhost", std::nullopt, "/y", "", "",
            "%40%40%40lo.%40" },
        { "http://h/p@q", "http://h/p@q", "h", std::nullopt, "/p@q" },
        { "http://h/?a@b@c", "http://h/?a@b@c", "h", std::nullopt, "/", "a@b@c" },
        // Without a path the authority still ends at the query or the fragment.
        { "http://h?a@b", "http://h/?a@b", "h", std::nullopt, "/", "a@b" },
        { "http://h#a@b", "http://h/#a@b", "h", std::nullopt, "/", "", "a@b" },
        { "app://localhost#x@y@z", "app://localhost#x@y@z", "localhost", std::nullopt, "", "", "x@y@z" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto url = parse_url(c.input);
        ASSERT_TRUE(url) << url.error().message;
        EXPECT_EQ(url->text, c.text);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
        EXPECT_EQ(url->query, c.query);
        EXPECT_EQ(url->fragment, c.fragment);
        EXPECT_EQ(url->userinfo, c.userinfo);
        auto again = parse_url(url->text);
        ASSERT_TRUE(again) << again.error().message;
        EXPECT_EQ(*again, *url) << "the text reads back as the same address";
    }
}

TEST(Url, KeepsUserInfoOutOfTheOrigin)
{
    auto url = parse_url("https://user:secret@Shop.example:8443/p");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->userinfo, "user:secret");
    EXPECT_EQ(url->text, "https://user:secret@shop.example:8443/p");
    EXPECT_EQ(url->origin(), "https://shop.example:8443");
}

TEST(Url, RejectsRelativeAndMalformedAddresses)
{
    for (std::string_view input : { "", "   ", "index.html", "/index.html", "//host/path", "1http://h/",
             "http://h:99999/", "http://h:-1/", "http:///x", "https://", "http://[::1/" }) {
        SCOPED_TRACE(input);
        auto url = parse_url(input);
        ASSERT_FALSE(url);
        EXPECT_FALSE(url.error().message.empty());
    }
}

TEST(Url, RememberedParseGivesEachAddressItsOwnResult)
{
    // Repeats, alternations, failures (twice in a row too) and more distinct addresses than are
    // kept, so that kept ones are replaced and then asked for again: a kept parse never stands for
    // another address, and each result is the one a fresh parse gives.
    const std::vector<std::string_view> inputs { "http://127.0.0.1:47615", "http://127.0.0.1:47615",
        "http://127.0.0.1:47615/", "http://127.0.0.1:47615", "null", "null", "HTTPS://Shop.Example.com:443",
        "https://shop.example.com/", "app://localhost", "http://[::1]:8080/x", "store://x",
        "http://127.0.0.1:47615", "http://127.0.0.1:47615/index.html", "", "http://127.0.0.1:47615/",
        "https://shop.example.com/", "http://127.0.0.1:47615", "app://localhost" };
    for (std::string_view input : inputs) {
        SCOPED_TRACE(input);
        auto fresh = parse_url(input);
        auto remembered = parse_url_remembered(input);
        ASSERT_EQ(remembered.has_value(), fresh.has_value());
        if (fresh)
            EXPECT_EQ(*remembered, *fresh);
        else
            EXPECT_EQ(remembered.error(), fresh.error());
    }
}

TEST(Url, SimplePathSegmentIsThePathOfTheParse)
{
    struct Case {
        std::string_view address;
        std::optional<std::string_view> segment;
    };
    const std::vector<Case> cases {
        { "ipc://localhost/plugin%3Aapp%7Cversion", "plugin%3Aapp%7Cversion" },
        { "ipc://localhost/plugin:app%7cversion", "plugin:app%7cversion" },
        { "ipc://localhost/%41%5a", "%41%5a" },
        { "http://shop/cart", "cart" },
        { "ipc://localhost/", "" },
        // Each end of every character range the fast path takes.
        { "z0-9+a://h0st-z9/AZaz09-_~", "AZaz09-_~" },
        { "app://a/x", "x" },
        { "ipc://localhost/%0A%9f%Fa", "%0A%9f%Fa" },
        // An address read out of a longer text ends where its view ends.
        { std::string_view("ipc0://localhost/x").substr(0, 3), std::nullopt },
        { "ipc://localhost", std::nullopt }, // no path
        { "IPC://localhost/x", std::nullopt }, // upper case is normalised by the parse
        { "ipc://LOCALHOST/x", std::nullopt },
        { "ipc://1.2.3.4/x", std::nullopt }, // a host read as an address
        { "ipc://localhost:80/x", std::nullopt },
        { "ipc://localhost/a/b", std::nullopt },
        { "ipc://localhost/..", std::nullopt },
        { "ipc://localhost/%2E%2e", std::nullopt },
        { "ipc://localhost/%2e", std::nullopt },
        { "ipc://localhost/%2E", std::nullopt },
        { "ipc://localhost/%2F%3e", "%2F%3e" }, // escapes of other characters than the dot
        { "ipc://localhost/x?q", std::nullopt },
        { "ipc://localhost/x#f", std::nullopt },
        { "ipc://localhost/%zz", std::nullopt },
        { "ipc://localhost/%3", std::nullopt },
        { "ipc://localhost/%4z", std::nullopt },
        { "ipc://localhost/%z4", std::nullopt },
        { "ipc://user@localhost/x", std::nullopt },
        { "ipc:/localhost/x", std::nullopt },
        { "1pc://localhost/x", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases) {
        const auto segment = simple_path_segment(c.address);
        EXPECT_EQ(segment, c.segment) << c.address;
        if (segment) {
            auto url = parse_url(c.address);
            ASSERT_TRUE(url) << c.address;
            // The parse spells escapes its own way ("%7c" as "%7C"), with the same meaning.
            EXPECT_EQ(percent_decode_utf8_lossy(url->path), "/" + percent_decode_utf8_lossy(*segment))
                << c.address;
        }
    }
}

TEST(Url, EffectivePortAndOrigin)
{
    struct Case {
        std::string_view input;
        std::optional<std::uint16_t> effective_port;
        std::string_view origin;
    };
    const std::vector<Case> cases {
        { "https://h/x?y", 443, "https://h" },
        { "http://h/", 80, "http://h" },
        { "ws://h/", 80, "ws://h" },
        { "ftp://h/", 21, "ftp://h" },
        { "http://h:8080/", 8080, "http://h:8080" },
        { "http://[::1]:3000/", 3000, "http://[::1]:3000" },
        { "app://localhost/a", std::nullopt, "app://localhost" },
        { "app://localhost:9/a", 9, "app://localhost:9" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto url = parse_url(c.input);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->effective_port(), c.effective_port);
        EXPECT_EQ(url->origin(), c.origin);
    }
}

TEST(Url, JoinsByTheReferenceResolutionExamples)
{
    // The normal and abnormal examples of RFC 3986 section 5.4, serialised as WHATWG does ("//g" gains "/").
    auto base = parse_url("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    const std::vector<std::pair<std::string_view, std::string_view>> cases {
        { "g:h", "g:h" },
        { "g", "http://a/b/c/g" },
        { "./g", "http://a/b/c/g" },
        { "g/", "http://a/b/c/g/" },
        { "/g", "http://a/g" },
        { "//g", "http://g/" },
        { "?y", "http://a/b/c/d;p?y" },
        { "g?y", "http://a/b/c/g?y" },
        { "#s", "http://a/b/c/d;p?q#s" },
        { "g#s", "http://a/b/c/g#s" },
        { "g?y#s", "http://a/b/c/g?y#s" },
        { ";x", "http://a/b/c/;x" },
        { "g;x?y#s", "http://a/b/c/g;x?y#s" },
        { "", "http://a/b/c/d;p?q" },
        { ".", "http://a/b/c/" },
        { "..", "http://a/b/" },
        { "../g", "http://a/b/g" },
        { "../..", "http://a/" },
        { "../../g", "http://a/g" },
        { "../../../g", "http://a/g" },
        { "/./g", "http://a/g" },
        { "g.", "http://a/b/c/g." },
        { "./../g", "http://a/b/g" },
        { "g;x=1/../y", "http://a/b/c/y" },
        { "..\\g", "http://a/b/g" },
        { "\tg h ", "http://a/b/c/g%20h" },
        { "HTTPS://Other:443/x", "https://other/x" },
    };
    for (const auto& [relative, expected] : cases) {
        SCOPED_TRACE(relative);
        auto joined = join_url(*base, relative);
        ASSERT_TRUE(joined) << joined.error().message;
        EXPECT_EQ(*joined, expected);
    }
}

TEST(Url, JoinsAgainstARootWithoutPath)
{
    auto base = parse_url("app://localhost");
    ASSERT_TRUE(base);
    EXPECT_EQ(join_url(*base, "assets/app.js").value(), "app://localhost/assets/app.js");
    EXPECT_EQ(join_url(*base, "/index.html").value(), "app://localhost/index.html");
}

TEST(Url, AddressWithoutHierarchyOnlyTakesAFragment)
{
    auto base = parse_url("about:blank");
    ASSERT_TRUE(base);
    EXPECT_EQ(join_url(*base, "#top").value(), "about:blank#top");
    EXPECT_FALSE(join_url(*base, "page.html"));
    EXPECT_EQ(join_url(*base, "https://h/").value(), "https://h/");
}

TEST(Url, JoinRejectsAMalformedAbsoluteReference)
{
    auto base = parse_url("https://h/");
    ASSERT_TRUE(base);
    EXPECT_FALSE(join_url(*base, "http://h:70000/"));
}

} // namespace
} // namespace corvane::context
