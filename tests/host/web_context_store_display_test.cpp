/*
 * Checks how WebContextStore hands out WebKit contexts as web views join and leave it. Persistent
 * views are grouped by data directory and share one lasting context, while each ephemeral view
 * gets its own, which goes with its last user unless it serves automation. Each test builds its
 * own store, because the automation grant goes to the first context a store makes and would
 * otherwise depend on test order. The tests also cover the claims made on an entry, which succeed
 * once: one per scheme and context, and one for automation.
 */
#include "host/web/web_context_store.hpp"
#include "tests/support/display/display_test.hpp"
#include "tests/support/finalisation_watch.hpp"

#include <webkit2/webkit2.h>

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using Persistence = WebContextStore::Persistence;

// WebKit's contexts read GTK settings when created, so these need a display.
class WebContextStoreTest : public corvane::testing::DisplayTest { };

// Contexts without a data directory: nothing touches the disk, and no web process is started.
TEST_F(WebContextStoreTest, WebViewsOfOneDirectoryShareItsContext)
{
    WebContextStore store;
    auto first = store.join(Persistence::Persistent, std::nullopt, "main", false);
    auto second = store.join(Persistence::Persistent, std::nullopt, "second", false);
    EXPECT_EQ(first, second);
    EXPECT_EQ(store.webview_labels(std::nullopt), (std::set<std::string> { "main", "second" }));

    // The context outlives its users: a view joining after every other left still gets it.
    WebKitWebContext* web_context = first->web_context.get();
    // The pointer taken above holds no reference, but `first` and `second` stay in scope to the
    // end, so a match below cannot come from a new context placed at a freed address.
    store.leave(*first, "main");
    store.leave(*second, "second");
    EXPECT_TRUE(store.webview_labels(std::nullopt).empty());
    auto later = store.join(Persistence::Persistent, std::nullopt, "later", false);
    EXPECT_EQ(later->web_context.get(), web_context);
    EXPECT_EQ(store.webview_labels(std::nullopt), std::set<std::string> { "later" });
}

TEST_F(WebContextStoreTest, OtherDirectoriesAndEphemeralViewsGetTheirOwn)
{
    WebContextStore store;
    auto shared = store.join(Persistence::Persistent, std::nullopt, "main", false);
    auto ephemeral = store.join(Persistence::Ephemeral, std::nullopt, "private", false);
    EXPECT_NE(shared->web_context.get(), ephemeral->web_context.get());
    EXPECT_TRUE(webkit_web_context_is_ephemeral(ephemeral->web_context.get()));
    // An ephemeral context is not kept: the next private view gets a fresh one.
    auto another = store.join(Persistence::Ephemeral, std::nullopt, "private2", false);
    // Both entries are still held here, so different addresses really mean different contexts.
    EXPECT_NE(ephemeral->web_context.get(), another->web_context.get());
    // Only the persistent view is listed for the default directory; the two private ones joined
    // with the same empty directory and still stay out.
    EXPECT_EQ(store.webview_labels(std::nullopt), std::set<std::string> { "main" });
}

TEST_F(WebContextStoreTest, AnEphemeralContextThatServesAutomationOutlivesItsWebViews)
{
    // A driven shell whose data is in memory: closing the page must not take the driver's session
    // with the context.
    WebContextStore store;
    // Joins first with automation requested, so this context gets the grant; `plain` requests it
    // too, but comes second and is refused.
    auto driven = store.join(Persistence::Ephemeral, std::nullopt, "main", true);
    ASSERT_TRUE(driven->automation_allowed);
    auto plain = store.join(Persistence::Ephemeral, std::nullopt, "private", true);
    ASSERT_FALSE(plain->automation_allowed);
    // The watches are set up while both contexts are alive, before the leaves and resets that may
    // end them.
    corvane::testing::FinalisationWatch driven_context(driven->web_context.get());
    corvane::testing::FinalisationWatch plain_context(plain->web_context.get());
    store.leave(*driven, "main");
    store.leave(*plain, "private");
    // The test's own handles have to go as well, or they would keep both contexts alive and hide
    // the difference. After this only the store can still hold one.
    driven.reset();
    plain.reset();
    EXPECT_FALSE(driven_context.finalised());
    EXPECT_TRUE(plain_context.finalised());
}

TEST_F(WebContextStoreTest, ADataDirectoryHoldsBothDataAndCache)
{
    WebContextStore store;
    // The directory need not exist: the test only compares the path strings WebKit reports back.
    const std::filesystem::path directory = "/nonexistent/corvane/com.corvane.ecommerce";
    auto entry = store.join(Persistence::Persistent, directory, "main", false);
    WebKitWebsiteDataManager* manager = webkit_web_context_get_website_data_manager(entry->web_context.get());
    ASSERT_NE(manager, nullptr);
    EXPECT_STREQ(webkit_website_data_manager_get_base_data_directory(manager), directory.c_str());
    EXPECT_STREQ(webkit_website_data_manager_get_base_cache_directory(manager), directory.c_str());
    // The second view joins without a directory, so its label must also be absent from the set
    // checked next.
    EXPECT_NE(entry, store.join(Persistence::Persistent, std::nullopt, "other", false));
    EXPECT_EQ(store.webview_labels(directory), std::set<std::string> { "main" });
}

TEST_F(WebContextStoreTest, ASchemeIsClaimedOncePerContext)
{
    WebContextStore store;
    auto entry = store.join(Persistence::Persistent, std::nullopt, "main", false);
    // Claims are kept per context and per scheme: "app" and "ipc" each succeed once here, the
    // repeated "app" fails, and "app" succeeds again on the ephemeral context below.
    EXPECT_TRUE(store.claim_scheme(*entry, "app"));
    EXPECT_TRUE(store.claim_scheme(*entry, "ipc"));
    EXPECT_FALSE(store.claim_scheme(*entry, "app"));
    auto ephemeral = store.join(Persistence::Ephemeral, std::nullopt, "private", false);
    EXPECT_TRUE(store.claim_scheme(*ephemeral, "app"));
}

TEST_F(WebContextStoreTest, AutomationOnlyForTheFirstContextAndServedOnce)
{
    WebContextStore store;
    auto first = store.join(Persistence::Persistent, std::nullopt, "main", true);
    auto later = store.join(Persistence::Ephemeral, std::nullopt, "private", true);
    EXPECT_TRUE(first->automation_allowed);
    EXPECT_TRUE(webkit_web_context_is_automation_allowed(first->web_context.get()));
    EXPECT_FALSE(later->automation_allowed);
    // Asks WebKit as well as the entry, so the store's flag and the context's real setting cannot
    // drift apart unnoticed.
    EXPECT_FALSE(webkit_web_context_is_automation_allowed(later->web_context.get()));

    // The first claim uses up the permission, so the same entry fails the second time; `later`
    // fails at once, as it was never allowed automation.
    EXPECT_TRUE(store.claim_automation(*first));
    EXPECT_FALSE(store.claim_automation(*first));
    EXPECT_FALSE(store.claim_automation(*later));
}

TEST_F(WebContextStoreTest, AutomationStaysOffUnlessRequested)
{
    WebContextStore store;
    auto entry = store.join(Persistence::Persistent, std::nullopt, "main", false);
    EXPECT_FALSE(entry->automation_allowed);
    EXPECT_FALSE(webkit_web_context_is_automation_allowed(entry->web_context.get()));
    EXPECT_FALSE(store.claim_automation(*entry));
}

} // namespace
} // namespace corvane::host
