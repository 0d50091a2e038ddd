#include "bridge/core/events/listener_record.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

using Delivery = ListenerRecord::Delivery;

// Adds one pair per callback, in the order of the calls. A web view delivered to twice would show
// up as two pairs and fail the comparisons.
std::vector<std::pair<std::string, std::vector<std::uint32_t>>> deliveries(
    const ListenerRecord& record, std::string_view event, const EventAudience& audience)
{
    std::vector<std::pair<std::string, std::vector<std::uint32_t>>> seen;
    record.dispatch(event, audience,
        [&](const Delivery& delivery) { seen.emplace_back(delivery.webview_label, delivery.ids); });
    return seen;
}

// Adds with an announcement that does nothing, for tests that look only at the record's content.
void add(ListenerRecord& record, PageListener listener)
{
    record.add(std::move(listener), [](const PageListener&) {});
}

TEST(ListenerRecord, AnnouncesEachListenerOnceAndKeepsIt)
{
    ListenerRecord record;
    std::vector<PageListener> announced;
    PageListener listener { "main", "cart", EventTarget::any(), 4 };
    record.add(listener, [&](const PageListener& entry) { announced.push_back(entry); });
    EXPECT_EQ(announced, std::vector<PageListener> { listener });
    EXPECT_EQ(record.size(), 1u);
}

TEST(ListenerRecord, GroupsMatchingIdsByWebViewInRegistrationOrder)
{
    ListenerRecord record;
    add(record, { "main", "cart", EventTarget::any(), 1 });
    add(record, { "side", "cart", EventTarget::webview("side"), 2 });
    add(record, { "main", "cart", EventTarget::window("main"), 3 });
    add(record, { "main", "other", EventTarget::any(), 4 });
    add(record, { "main", "cart", EventTarget::app(), 5 });

    using Seen = std::vector<std::pair<std::string, std::vector<std::uint32_t>>>;
    // The audience Any reaches every listener of "cart", whatever its target. Id 4 is left out
    // because it listens to "other".
    EXPECT_EQ(deliveries(record, "cart", EventAudience::of(EventTarget::any())),
        (Seen { { "main", { 1, 3, 5 } }, { "side", { 2 } } }));
    // App reaches the listeners for Any and for App, ids 1 and 5, but not those tied to a window
    // or web view.
    EXPECT_EQ(
        deliveries(record, "cart", EventAudience::of(EventTarget::app())), (Seen { { "main", { 1, 5 } } }));
    // Window "main" reaches the Any listener and the one for that window. Id 5 sits in the same
    // web view but targets App, so it is passed over.
    EXPECT_EQ(deliveries(record, "cart", EventAudience::window("main")), (Seen { { "main", { 1, 3 } } }));
    EXPECT_TRUE(deliveries(record, "nobody", EventAudience::of(EventTarget::any())).empty());
}

TEST(ListenerRecord, RemovesOnlyTheListenerOfThatNameAndId)
{
    ListenerRecord record;
    add(record, { "main", "cart", EventTarget::any(), 1 });
    add(record, { "main", "cart", EventTarget::any(), 2 });
    // Name and id must both match: first a known id under a wrong name, then a known name with an
    // unused id. Neither may remove anything.
    EXPECT_FALSE(record.remove("other", 1));
    EXPECT_FALSE(record.remove("cart", 9));
    EXPECT_TRUE(record.remove("cart", 1));
    EXPECT_FALSE(record.remove("cart", 1));

    using Seen = std::vector<std::pair<std::string, std::vector<std::uint32_t>>>;
    EXPECT_EQ(
        deliveries(record, "cart", EventAudience::of(EventTarget::any())), (Seen { { "main", { 2 } } }));
    EXPECT_TRUE(record.remove("cart", 2));
    EXPECT_EQ(record.size(), 0u);
}

TEST(ListenerRecord, AnyOfLooksOnlyAtTheEventsListeners)
{
    ListenerRecord record;
    add(record, { "main", "shell://close-requested", EventTarget::any(), 1 });
    add(record, { "main", "shell://resize", EventTarget::window("main"), 2 });
    auto names_window
        = [](const PageListener& listener) { return listener.target.kind == EventTarget::Kind::Window; };
    // The predicate would hold for the resize listener, so a search across events would wrongly
    // give true here.
    EXPECT_FALSE(record.any_of("shell://close-requested", names_window));
    EXPECT_TRUE(record.any_of("shell://resize", names_window));
    EXPECT_FALSE(record.any_of("shell://move", names_window));
}

} // namespace
} // namespace corvane::bridge
