/*
 * Checks how decide_navigation combines parsing with a caller's rule. An address that parses goes
 * to the rule once, in normalized form, and the rule's verdict is the result; an address that does
 * not parse, or a missing rule, gives Allow.
 */
#include "host/policies/navigation_policy.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {
namespace {

// A rule that answers `allow` and records what it was asked.
struct RecordingRule {
    bool allow = true;
    std::vector<std::string> asked;

    NavigationRule callback()
    {
        // The callback keeps a pointer to this object, so the rule must stay in place for as long
        // as the callback is used.
        return [this](const context::Url& target) {
            asked.push_back(target.text);
            return allow ? NavigationVerdict::Allow : NavigationVerdict::Refuse;
        };
    }
};

TEST(NavigationPolicy, RuleDecidesAddressesThatParse)
{
    struct Case {
        std::string uri;
        bool rule_allows;
        NavigationVerdict expected;
    };
    const std::vector<Case> cases {
        { "https://shop.corvane.com/cart", true, NavigationVerdict::Allow },
        { "https://elsewhere.example/", false, NavigationVerdict::Refuse },
        { "http://127.0.0.1:47615/page2.html", false, NavigationVerdict::Refuse },
        { "about:blank", false, NavigationVerdict::Refuse },
        { "data:text/html,hi", true, NavigationVerdict::Allow },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        RecordingRule rule { c.rule_allows, {} };
        EXPECT_EQ(decide_navigation(c.uri, rule.callback()), c.expected);
        // Needed for the Allow rows, since Allow is also the answer when the rule is never asked.
        EXPECT_EQ(rule.asked.size(), 1u);
    }
}

TEST(NavigationPolicy, RuleGetsTheParsedAddress)
{
    RecordingRule rule;
    decide_navigation("HTTPS://Shop.Example:443/a/./b", rule.callback());
    // Scheme and host are in lower case, the default port 443 is gone and "/./" is resolved, so a
    // rule can compare the text directly.
    EXPECT_EQ(rule.asked, std::vector<std::string> { "https://shop.example/a/b" });
}

TEST(NavigationPolicy, AddressThatDoesNotParseIsAllowedWithoutAskingTheRule)
{
    for (const std::string uri : { "", "not a url", "/relative/path", "://missing-scheme", "http://[::1/" }) {
        SCOPED_TRACE(uri);
        // The rule would refuse, so an Allow can only come from decide_navigation itself.
        RecordingRule refusing { false, {} };
        EXPECT_EQ(decide_navigation(uri, refusing.callback()), NavigationVerdict::Allow);
        EXPECT_TRUE(refusing.asked.empty());
    }
}

TEST(NavigationPolicy, WithoutRuleEverythingIsAllowed)
{
    EXPECT_EQ(decide_navigation("https://elsewhere.example/", NavigationRule {}), NavigationVerdict::Allow);
}

} // namespace
} // namespace corvane::host
