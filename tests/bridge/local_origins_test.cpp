#include "bridge/core/processor/local_origins.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

struct OriginCase {
    const char* name;
    std::string url;
    bool local;
};

class LocalOriginsOfAnAddress : public ::testing::TestWithParam<OriginCase> { };

TEST_P(LocalOriginsOfAnAddress, ClassifyByAssetRootBaseAndApplicationSchemes)
{
    LocalOrigins origins(context::FrontEnd(*context::parse_url("https://shop.example.com/")), { "store" });
    context::RequestOrigin origin = origins.classify(GetParam().url);
    EXPECT_EQ(origin.is_local(), GetParam().local);
    EXPECT_EQ(origin.remote_url() != nullptr, !GetParam().local);
}

// Origins are compared after normalizing: port 443 is the default for https and the host's case
// does not count, so both spellings equal the base. A subdomain, another port or another scheme
// makes a different origin. The asset scheme counts only with the host localhost, whereas "store"
// counts with any host.
INSTANTIATE_TEST_SUITE_P(Table, LocalOriginsOfAnAddress,
    ::testing::Values(OriginCase { "base_origin", "https://shop.example.com", true },
        OriginCase { "base_page", "https://shop.example.com/cart?x=1#y", true },
        OriginCase { "base_default_port_written", "https://shop.example.com:443/", true },
        OriginCase { "base_host_in_upper_case", "https://SHOP.example.com/", true },
        OriginCase { "other_port", "https://shop.example.com:8443/", false },
        OriginCase { "other_scheme", "http://shop.example.com/", false },
        OriginCase { "sub_domain", "https://www.shop.example.com/", false },
        OriginCase { "asset_root", "app://localhost/index.html", true },
        OriginCase { "asset_scheme_other_host", "app://elsewhere/", false },
        OriginCase { "application_scheme", "store://anything/x", true }, OriginCase { "null", "null", false },
        OriginCase { "empty", "", false }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(LocalOrigins, RepeatedAndAlternatingAddressesKeepTheirOwnVerdicts)
{
    const context::FrontEnd front_end(*context::parse_url("https://shop.example.com/"));
    const LocalOrigins shared(front_end, { "store" });
    // Copied before the first lookup, then asked in step with the original, so whatever one
    // remembers must not change the other's verdicts.
    const LocalOrigins copy = shared;
    // Addresses repeated, alternated and revisited: every verdict, remembered or not, must be the
    // one a fresh classifier gives.
    const std::vector<std::string> addresses { "https://shop.example.com/", "https://shop.example.com/",
        "https://elsewhere.example/a", "https://elsewhere.example/a", "https://shop.example.com/",
        "https://elsewhere.example/b", "https://elsewhere.example/a", "store://x", "",
        "https://SHOP.example.com/" };
    for (const std::string& address : addresses) {
        // Built anew for each address, so no earlier lookup can influence the expected verdict.
        const context::RequestOrigin expected = LocalOrigins(front_end, { "store" }).classify(address);
        EXPECT_EQ(shared.classify(address), expected) << address;
        EXPECT_EQ(copy.classify(address), expected) << address;
    }
}

TEST(LocalOrigins, WithoutAFrontEndAddressTheAssetRootIsTheBase)
{
    // With a directory as front end and no schemes, the shop address that was local in the tests
    // above is now remote.
    LocalOrigins origins(context::FrontEnd(context::FrontEndDirectory {}), {});
    EXPECT_TRUE(origins.classify("app://localhost/").is_local());
    EXPECT_FALSE(origins.classify("https://shop.example.com/").is_local());
    EXPECT_EQ(*origins.classify("https://shop.example.com/a").remote_url(), "https://shop.example.com/a");
}

} // namespace
} // namespace corvane::bridge
