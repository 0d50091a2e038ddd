/*
 * Table test for reducing a parsed proxy address to scheme, host and port. Rows without an
 * expected value must be refused by proxy_uri itself, so their addresses still have to parse.
 */
#include "host/web/web_context_store.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

struct ProxyCase {
    // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
    const char* name;
    const char* address;
    std::optional<std::string> expected; // nothing: "Invalid proxy url"
};

class ProxyUri : public ::testing::TestWithParam<ProxyCase> { };

TEST_P(ProxyUri, KeepsSchemeHostAndPort)
{
    const ProxyCase& c = GetParam();
    auto url = context::parse_url(c.address);
    ASSERT_TRUE(url.has_value()) << c.address;
    auto uri = proxy_uri(*url);
    if (c.expected) {
        // The streamed error is read only if the assertion fails, which is exactly when uri holds
        // one.
        ASSERT_TRUE(uri.has_value()) << uri.error().message;
        EXPECT_EQ(*uri, *c.expected);
    } else {
        ASSERT_FALSE(uri.has_value()) << *uri;
        EXPECT_EQ(uri.error().message, "Invalid proxy url");
    }
}

// http without a port gets 80 written out, but socks5 without one is refused. https and socks4 are
// refused even with a port.
INSTANTIATE_TEST_SUITE_P(Table, ProxyUri,
    ::testing::Values(ProxyCase { "HttpWithPort", "http://proxy.local:3128", "http://proxy.local:3128" },
        ProxyCase { "HttpDefaultPort", "http://proxy.local", "http://proxy.local:80" },
        ProxyCase { "HttpPathDropped", "http://10.0.0.1:8080/some/path?q=1", "http://10.0.0.1:8080" },
        ProxyCase { "Socks5WithPort", "socks5://127.0.0.1:1080", "socks5://127.0.0.1:1080" },
        ProxyCase { "Socks5WithoutPort", "socks5://127.0.0.1", std::nullopt },
        ProxyCase { "Https", "https://proxy.local:443", std::nullopt },
        ProxyCase { "Socks4", "socks4://proxy.local:1080", std::nullopt }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

} // namespace
} // namespace corvane::host
