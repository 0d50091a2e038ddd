/*
 * Checks how SecuritySettings turn into an optional AssetSecurityPolicy. The configured policy,
 * either ready text or a table of directives, becomes one header text, while
 * csp_modification_disabled separately decides the completion mode and the directives to leave
 * untouched. Without a configured policy the result is empty.
 */
#include "context/assets/asset_security_policy.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::context {
namespace {

using Completion = AssetSecurityPolicy::Completion;

TEST(AssetSecurityPolicy, NoConfiguredPolicyMeansNone)
{
    SecuritySettings security;
    // Set to true so the test shows that this setting alone does not bring a policy into being.
    security.csp_modification_disabled = true;
    EXPECT_FALSE(asset_security_policy(security).has_value());
}

// One form of configured policy and the single text it must produce; name becomes the test's
// suffix.
struct PolicyTextCase {
    const char* name;
    ContentSecurityPolicy configured;
    std::string text;
};

class AssetSecurityPolicyText : public ::testing::TestWithParam<PolicyTextCase> { };

TEST_P(AssetSecurityPolicyText, JoinsTheConfiguredPolicyIntoOneText)
{
    SecuritySettings security;
    security.content_security_policy = GetParam().configured;
    auto policy = asset_security_policy(security);
    ASSERT_TRUE(policy.has_value());
    EXPECT_EQ(policy->policy, GetParam().text);
}

// Ready text keeps even its odd spacing around ";". Tables are joined with "; " in name order, so
// default-src comes before script-src although it is listed second. A directive without sources is
// its bare name, and an empty table still counts as a configured policy, with empty text.
INSTANTIATE_TEST_SUITE_P(Forms, AssetSecurityPolicyText,
    ::testing::Values(PolicyTextCase { "text_kept_as_written", std::string("default-src 'self' ;img-src *"),
                          "default-src 'self' ;img-src *" },
        PolicyTextCase { "directives_in_name_order",
            CspDirectives { { "script-src", { "'self'", "https:" } }, { "default-src", { "'none'" } } },
            "default-src 'none'; script-src 'self' https:" },
        PolicyTextCase { "directive_without_sources",
            CspDirectives { { "upgrade-insecure-requests", {} }, { "img-src", { "data:" } } },
            "img-src data:; upgrade-insecure-requests" },
        PolicyTextCase { "empty_table", CspDirectives {}, "" }),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AssetSecurityPolicy, CarriesHowFarTheShellMayCompleteThePolicy)
{
    SecuritySettings security;
    // A policy must be set first, since without one there would be no result to carry the
    // completion mode.
    security.content_security_policy = std::string("default-src 'self'");

    security.csp_modification_disabled = false;
    auto allowed = asset_security_policy(security);
    ASSERT_TRUE(allowed.has_value());
    EXPECT_EQ(allowed->completion, Completion::Allowed);
    EXPECT_TRUE(allowed->untouched_directives.empty());

    security.csp_modification_disabled = true;
    auto disabled = asset_security_policy(security);
    ASSERT_TRUE(disabled.has_value());
    EXPECT_EQ(disabled->completion, Completion::Disabled);

    // A list leaves those directives alone and lets the others be completed.
    security.csp_modification_disabled = std::vector<std::string> { "script-src", "style-src" };
    auto listed = asset_security_policy(security);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->completion, Completion::Allowed);
    EXPECT_EQ(listed->untouched_directives, (std::vector<std::string> { "script-src", "style-src" }));
}

} // namespace
} // namespace corvane::context
