/*
 * Checks how CommandAuthority decides whether a window and web view at a given origin may run a
 * command. Grants and denials are stored by command key; a request collects the grants that fit
 * its origin and labels, unless a denial for that origin rules it out. Most tests share one small
 * table built by hand, and the fixture's resolve() helper also compares the full resolution with
 * the quicker allows() answer on each call.
 */
#include "context/permissions/command_authority.hpp"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace corvane::context {
namespace {

// Calls value() on each parse, so the texts must be valid patterns; this is for fixed test data
// only.
std::vector<LabelPattern> labels(std::initializer_list<std::string_view> texts)
{
    std::vector<LabelPattern> patterns;
    for (std::string_view text : texts)
        patterns.push_back(LabelPattern::parse(text).value());
    return patterns;
}

CommandGrant local_grant(std::vector<LabelPattern> windows, std::vector<LabelPattern> web_views = {})
{
    return CommandGrant { OriginKind::local(), std::move(windows), std::move(web_views), std::nullopt };
}

// Window patterns come before web view patterns in the argument order. scope is the id of an entry
// in command_scopes, and most grants have none.
CommandGrant remote_grant(std::string_view pattern, std::vector<LabelPattern> windows,
    std::vector<LabelPattern> web_views = {}, std::optional<std::uint64_t> scope = std::nullopt)
{
    return CommandGrant { OriginKind::remote(UrlPattern::parse(pattern).value()), std::move(windows),
        std::move(web_views), scope };
}

// A table with remote grants, a web-view-only grant and deny entries, built by hand.
class HandBuiltAuthority : public ::testing::Test {
protected:
    HandBuiltAuthority()
        : authority(ManifestMap {}, resolved())
    {
    }

    static ResolvedCommands resolved()
    {
        ResolvedCommands data;
        // The position in this list matters, because tests refer to the grants as 0, 1 and 2.
        // Grant 0 fits any window on an example.com subdomain, grant 1 is for local pages in
        // "main", and grant 2 depends on the web view label alone.
        data.allowed["plugin:shop|cart"] = {
            remote_grant("https://*.example.com/*", labels({ "*" }), {}, 7),
            local_grant(labels({ "main" })),
            remote_grant("https://shop.example.com/checkout/*", {}, labels({ "pay*" })),
        };
        data.allowed["plugin:shop|refund"] = {
            remote_grant("https://*.example.com/*", labels({ "main" })),
            local_grant(labels({ "main" })),
        };
        // The deny applies by origin alone: its window pattern names no real window.
        data.denied["plugin:shop|refund"]
            = { remote_grant("https://evil.example.com/*", labels({ "nowhere" })) };
        // This key has a denial and no entry in allowed, which covers a command that was never
        // granted.
        data.denied["plugin:shop|audit"] = { local_grant(labels({ "main" })) };
        data.command_scopes[7] = ScopeValues { { nlohmann::json("cart") }, {} };
        data.has_app_manifest = true;
        return data;
    }

    std::optional<GrantList> resolve(std::string_view key, std::string_view window, std::string_view webview,
        const RequestOrigin& origin) const
    {
        auto grants = authority.resolve(key, window, webview, origin);
        // The check made per page command must agree with the full resolution every time.
        EXPECT_EQ(authority.allows(key, window, webview, origin), grants.has_value()) << key;
        return grants;
    }

    // Not const, because one test replaces it with another table and another moves from it.
    CommandAuthority authority;
};

TEST_F(HandBuiltAuthority, RemoteGrantsMatchByAddressPattern)
{
    auto grants
        = resolve("plugin:shop|cart", "side", "view", RequestOrigin::remote("https://eu.example.com/cart"));
    ASSERT_TRUE(grants);
    ASSERT_EQ(grants->size(), 1u);
    EXPECT_EQ(grants->front(), authority.allowed().at("plugin:shop|cart")[0]);
    EXPECT_EQ(grants->front().scope_id, 7u);

    EXPECT_FALSE(
        resolve("plugin:shop|cart", "side", "view", RequestOrigin::remote("https://example.org/cart")));
    EXPECT_FALSE(
        resolve("plugin:shop|cart", "side", "view", RequestOrigin::remote("http://eu.example.com/cart")));
}

TEST_F(HandBuiltAuthority, EveryMatchingGrantIsReturnedInTableOrder)
{
    // Grant 0 by its window pattern, grant 2 by its web view pattern; grant 1 is local.
    auto grants = resolve("plugin:shop|cart", "main", "payment",
        RequestOrigin::remote("https://shop.example.com/checkout/step1"));
    ASSERT_TRUE(grants);
    const GrantList& table = authority.allowed().at("plugin:shop|cart");
    // Grants are gathered, not cut off at the first match: window "main" fits "*" and web view
    // "payment" fits "pay*", so grants 0 and 2 both come back.
    EXPECT_EQ(*grants, (GrantList { table[0], table[2] }));
}

TEST_F(HandBuiltAuthority, WebViewPatternsAloneCanGrant)
{
    // Only the "pay*" web view grant fits this address; it has no window patterns at all.
    authority = CommandAuthority(ManifestMap {}, [] {
        ResolvedCommands data;
        data.allowed["plugin:shop|pay"]
            = { remote_grant("https://shop.example.com/*", {}, labels({ "pay*" })) };
        return data;
    }());
    auto page = RequestOrigin::remote("https://shop.example.com/");
    EXPECT_TRUE(resolve("plugin:shop|pay", "any-window", "payment", page));
    // The same labels swapped round: "payment" is now the window, and a web view pattern must not
    // be tried against window labels.
    EXPECT_FALSE(resolve("plugin:shop|pay", "payment", "any-view", page));
}

TEST_F(HandBuiltAuthority, LocalAndRemoteNeverMatchEachOther)
{
    auto local = resolve("plugin:shop|cart", "main", "main", RequestOrigin::local());
    ASSERT_TRUE(local);
    EXPECT_EQ(*local, GrantList { authority.allowed().at("plugin:shop|cart")[1] });
    EXPECT_FALSE(resolve("plugin:shop|cart", "side", "main", RequestOrigin::local()));
    // A remote page from the same address as a local one still only meets remote grants.
    auto remote
        = resolve("plugin:shop|cart", "main", "main", RequestOrigin::remote("https://shop.example.com/"));
    ASSERT_TRUE(remote);
    EXPECT_EQ(*remote, GrantList { authority.allowed().at("plugin:shop|cart")[0] });
}

TEST_F(HandBuiltAuthority, DenyForTheRequestsOriginWinsWhateverTheLabels)
{
    EXPECT_FALSE(
        resolve("plugin:shop|refund", "main", "main", RequestOrigin::remote("https://evil.example.com/x")));
    EXPECT_TRUE(
        resolve("plugin:shop|refund", "main", "main", RequestOrigin::remote("https://good.example.com/x")));
    // The deny names a remote pattern, so local pages are unaffected.
    EXPECT_TRUE(resolve("plugin:shop|refund", "main", "main", RequestOrigin::local()));
}

TEST_F(HandBuiltAuthority, DeniedKeyWithoutAllowIsRefusedEitherWay)
{
    // The local request meets the denial. The remote one below does not, but fails too, since no
    // grant exists for the key.
    EXPECT_FALSE(resolve("plugin:shop|audit", "main", "main", RequestOrigin::local()));
    EXPECT_FALSE(
        resolve("plugin:shop|audit", "main", "main", RequestOrigin::remote("https://a.example.com/")));
}

TEST_F(HandBuiltAuthority, KeepsTheResolvedData)
{
    EXPECT_TRUE(authority.has_app_manifest());
    ASSERT_EQ(authority.command_scopes().count(7), 1u);
    EXPECT_EQ(authority.command_scopes().at(7).allow, std::vector<nlohmann::json> { "cart" });
    // The two denied keys are refund and audit.
    EXPECT_EQ(authority.denied().size(), 2u);
}

TEST_F(HandBuiltAuthority, MovedAuthorityKeepsResolving)
{
    CommandAuthority moved = std::move(authority);
    EXPECT_TRUE(moved.resolve("plugin:shop|cart", "main", "main", RequestOrigin::local()));
    EXPECT_FALSE(moved.resolve("plugin:shop|unknown", "main", "main", RequestOrigin::local()));
    EXPECT_TRUE(moved.allows("plugin:shop|cart", "main", "main", RequestOrigin::local()));
    // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from authority grants nothing and does not crash.
    EXPECT_FALSE(authority.allows("plugin:shop|cart", "main", "main", RequestOrigin::local()));
}

// Several threads query one authority at once without a lock, which resolve() and allows() must
// support. Each thread writes only to its own slot of allowed, and the slots are read after the
// joins, so the counters need no lock either.
TEST_F(HandBuiltAuthority, ConcurrentResolutionsAgree)
{
    std::vector<std::thread> threads;
    std::vector<int> allowed(4, 0);
    for (std::size_t t = 0; t < allowed.size(); ++t) {
        threads.emplace_back([this, &allowed, t] {
            for (int i = 0; i < 200; ++i) {
                if (resolve("plugin:shop|cart", "main", "main", RequestOrigin::local()))
                    ++allowed[t];
                // A wrongly granted request lowers the count, so 200 is reached only if each cart
                // request passes and no refund request does; a single slip in either direction
                // gives less.
                if (resolve("plugin:shop|refund", "main", "main",
                        RequestOrigin::remote("https://evil.example.com/")))
                    --allowed[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(allowed, std::vector<int>(4, 200));
}

} // namespace
} // namespace corvane::context
