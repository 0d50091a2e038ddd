#include "context/assets/csp_completion.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::context {
namespace {

const std::vector<CspHash> k_hashes {
    { CspHash::Kind::Script, "'sha256-s'" },
    { CspHash::Kind::Style, "'sha256-t'" },
};

struct CompletionCase {
    std::string_view policy;
    std::string_view completed;
};

TEST(CompleteContentSecurityPolicy, AddsHashesToTheDirectivesThatGovernInlineCode)
{
    const CompletionCase cases[] = {
        // Existing directives gain the hashes of their kind.
        { "script-src 'self'; style-src 'self'",
            "script-src 'self' 'sha256-s'; style-src 'self' 'sha256-t'" },
        // Missing directives start from default-src, which governed them before.
        { "default-src 'self' https:",
            "default-src 'self' https:; script-src 'self' https: 'sha256-s'; style-src 'self' https: "
            "'sha256-t'" },
        // Without default-src nothing restricts inline styles, so nothing is added for them.
        { "script-src 'none'", "script-src 'none' 'sha256-s'" },
        // A hash would switch 'unsafe-inline' off, so such a directive is left alone.
        { "script-src 'unsafe-inline'; style-src 'self'",
            "script-src 'unsafe-inline'; style-src 'self' 'sha256-t'" },
        // Directive names are case-insensitive; spacing and empty directives are normalised.
        { "  SCRIPT-SRC   'self' ;; img-src *", "script-src 'self' 'sha256-s'; img-src *" },
        // A hash already present is not repeated.
        { "script-src 'sha256-s'", "script-src 'sha256-s'" },
    };
    for (const auto& [text, completed] : cases) {
        const AssetSecurityPolicy policy { std::string(text), AssetSecurityPolicy::Completion::Allowed, {} };
        EXPECT_EQ(complete_content_security_policy(policy, k_hashes), completed) << text;
    }
}

TEST(CompleteContentSecurityPolicy, RespectsDisabledCompletion)
{
    const AssetSecurityPolicy disabled { "default-src 'self'", AssetSecurityPolicy::Completion::Disabled,
        {} };
    EXPECT_EQ(complete_content_security_policy(disabled, k_hashes), "default-src 'self'");

    const AssetSecurityPolicy untouched { "default-src 'self'; script-src 'self'",
        AssetSecurityPolicy::Completion::Allowed, { "Script-Src" } };
    EXPECT_EQ(complete_content_security_policy(untouched, k_hashes),
        "default-src 'self'; script-src 'self'; style-src 'self' 'sha256-t'");
}

TEST(CompleteContentSecurityPolicy, WithoutHashesThePolicyKeepsItsDirectives)
{
    const AssetSecurityPolicy policy {
        "default-src 'self'; img-src data:", AssetSecurityPolicy::Completion::Allowed, {}
    };
    EXPECT_EQ(complete_content_security_policy(policy, {}), "default-src 'self'; img-src data:");
}

} // namespace
} // namespace corvane::context
