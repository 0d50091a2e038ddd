#include "context/config/window_address.hpp"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace corvane::context {
namespace {

Url url(std::string_view text)
{
    auto parsed = parse_url(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value();
}

TEST(WindowAddress, AppPathsResolveAgainstTheFrontEnd)
{
    const FrontEnd store = url("https://shop.example/store/");
    const FrontEnd loopback = url("http://127.0.0.1:47615/");
    const FrontEnd directory = FrontEndDirectory { "dist" };
    const FrontEnd files = FrontEndFiles { { "index.html", "app.js" } };
    const std::vector<std::tuple<std::string_view, FrontEnd, std::string_view>> cases {
        // The entry page is the base itself, never the base with "index.html" appended.
        { "index.html", store, "https://shop.example/store/" },
        { "index.html", loopback, "http://127.0.0.1:47615/" },
        { "index.html", directory, "app://localhost" },
        { "index.html", files, "app://localhost" },
        // Anything else is joined, including other spellings of the entry page.
        { "./index.html", store, "https://shop.example/store/index.html" },
        { "cart.html", store, "https://shop.example/store/cart.html" },
        { "/account", store, "https://shop.example/account" },
        { "../x", store, "https://shop.example/x" },
        { "?tab=2", store, "https://shop.example/store/?tab=2" },
        { "pages/cart.html", directory, "app://localhost/pages/cart.html" },
        { "/pages/cart.html", files, "app://localhost/pages/cart.html" },
    };
    for (const auto& [path, front_end, expected] : cases) {
        SCOPED_TRACE(path);
        auto resolved = resolve_window_address(AppPath { std::string(path) }, front_end);
        ASSERT_TRUE(resolved) << resolved.error().message;
        EXPECT_EQ(*resolved, expected);
    }
}

TEST(WindowAddress, AbsoluteAddressesAreUsedUnchanged)
{
    const FrontEnd store = url("https://shop.example/store/");
    const FrontEnd directory = FrontEndDirectory { "dist" };
    for (const FrontEnd& front_end : { store, directory }) {
        EXPECT_EQ(
            resolve_window_address(ExternalAddress { url("https://other.example/x?y#z") }, front_end).value(),
            "https://other.example/x?y#z");
        EXPECT_EQ(
            resolve_window_address(CustomSchemeAddress { url("app://localhost/y.html") }, front_end).value(),
            "app://localhost/y.html");
        EXPECT_EQ(resolve_window_address(CustomSchemeAddress { url("about:blank") }, front_end).value(),
            "about:blank");
    }
}

TEST(WindowAddress, OriginOfALoadedAddress)
{
    const std::vector<std::pair<std::string_view, std::string_view>> cases {
        { "data:text/html,<p>hi</p>", "null" },
        { "DATA:text/plain,x", "null" },
        { "https://shop.example/cart?x=1#top", "https://shop.example" },
        { "https://shop.example:443/", "https://shop.example" },
        { "https://shop.example:8443/", "https://shop.example:8443" },
        { "http://127.0.0.1:47615/", "http://127.0.0.1:47615" },
        { "http://[::1]:8080/", "http://[::1]:8080" },
        { "app://localhost/index.html", "app://localhost" },
        { "app://localhost", "app://localhost" },
        { "not an address", "null" },
    };
    for (const auto& [address, expected] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(window_origin(address), expected);
    }
}

} // namespace
} // namespace corvane::context
