#include "bridge/core/events/event_hub.hpp"
#include "bridge/core/events/event_scripts.hpp"
#include "tests/support/log_guard.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {
namespace {

struct EvaluatedDispatch {
    std::string webview;
    std::string script;
    friend bool operator==(const EvaluatedDispatch&, const EvaluatedDispatch&) = default;
};

class EventHubTest : public ::testing::Test {
protected:
    // Every web view is there unless it is named in `m_gone`.
    bool present(std::string_view webview) const
    {
        return std::find(m_gone.begin(), m_gone.end(), webview) == m_gone.end();
    }
    // Passes `present` along as a question the hub can ask about a web view, so a label added to
    // `m_gone` counts from the next call on, without telling the hub.
    bool listens_to_window(std::string_view event, std::string_view label) const
    {
        return m_hub.page_listens_to_window(
            event, label, [this](std::string_view webview) { return present(webview); });
    }

    std::vector<std::string> m_gone;
    ListenerIds m_ids;
    std::vector<EvaluatedDispatch> m_scripts;
    // Declared last because its initialiser uses `m_ids` and its callback writes to `m_scripts`;
    // both have to exist before the hub and outlive it.
    EventHub m_hub { [this](const std::string& webview, std::string script) {
                        m_scripts.push_back({ webview, std::move(script) });
                    },
        m_ids };
};

TEST_F(EventHubTest, ListenTellsTheRequestingPageAndCountsIdsFromZero)
{
    // The first argument is the web view that gets the script, and it is separate from the target.
    // The count runs on across web views: "side" gets 1, not a 0 of its own.
    EXPECT_EQ(m_hub.listen("main", "cart", EventTarget::any(), 41), 0u);
    EXPECT_EQ(m_hub.listen("side", "cart", EventTarget::app(), 42), 1u);
    EXPECT_EQ(m_scripts,
        (std::vector<EvaluatedDispatch> {
            { "main", listen_script({ "main", "cart", EventTarget::any(), 0 }, 41) },
            { "side", listen_script({ "side", "cart", EventTarget::app(), 1 }, 42) } }));
}

TEST_F(EventHubTest, OneEmitReachesAllListenersOfAWebViewInOneScript)
{
    const auto first = m_hub.listen("main", "cart", EventTarget::any(), 1);
    const auto second = m_hub.listen("main", "cart", EventTarget::any(), 2);
    EXPECT_LT(first, second);
    // This listener gets id 2, the number written out in the expected script for "side" below. The
    // one after it waits for another event and must not appear in either script.
    m_hub.listen("side", "cart", EventTarget::any(), 3);
    m_hub.listen("main", "other", EventTarget::any(), 4);
    m_scripts.clear();

    m_hub.emit("cart", EventAudience::of(EventTarget::any()), R"({"n":1})");
    EXPECT_EQ(m_scripts,
        (std::vector<EvaluatedDispatch> {
            { "main", dispatch_script("cart", R"({"n":1})", { first, second }) },
            { "side", dispatch_script("cart", R"({"n":1})", { 2 }) } }));
}

TEST_F(EventHubTest, EmitToAppReachesOnlyAppAndAnyListeners)
{
    const auto any = m_hub.listen("main", "e", EventTarget::any(), 1);
    const auto app = m_hub.listen("main", "e", EventTarget::app(), 2);
    // An App audience has no label, so the two listeners that ask for "main" are left out although
    // they live in the web view "main".
    m_hub.listen("main", "e", EventTarget::window("main"), 3);
    m_hub.listen("main", "e", EventTarget::any_label("main"), 4);
    m_scripts.clear();

    m_hub.emit("e", EventAudience::of(EventTarget::app()), "null");
    EXPECT_EQ(m_scripts,
        (std::vector<EvaluatedDispatch> { { "main", dispatch_script("e", "null", { any, app }) } }));
}

TEST_F(EventHubTest, NoMatchingListenerNoScript)
{
    m_hub.listen("main", "e", EventTarget::webview("main"), 1);
    m_scripts.clear();
    // Two ways to reach nobody: here the event has a listener but of the wrong kind, since a
    // Webview target is not in a window's audience; in the next call no listener has that event
    // name. Neither may send a script with an empty list of ids.
    m_hub.emit("e", EventAudience::window("main"), "null");
    m_hub.emit("unheard", EventAudience::of(EventTarget::any()), "null");
    EXPECT_TRUE(m_scripts.empty());
}

TEST_F(EventHubTest, UnlistenedListenersAreNotReached)
{
    const auto kept = m_hub.listen("main", "e", EventTarget::any(), 1);
    const auto gone = m_hub.listen("main", "e", EventTarget::any(), 2);
    // Takes the event name together with the id, and leaves the other listener of the same event
    // in place.
    m_hub.unlisten("e", gone);
    m_scripts.clear();
    m_hub.emit("e", EventAudience::of(EventTarget::any()), "1");
    EXPECT_EQ(
        m_scripts, (std::vector<EvaluatedDispatch> { { "main", dispatch_script("e", "1", { kept }) } }));
}

TEST_F(EventHubTest, ANameThatIsNoEventNameIsNeverWrittenIntoAPage)
{
    // A dispatch script puts the name between single quotes, so the quote in `a'b` would end the
    // string early and turn the rest into code. The emit therefore checks the name again, although
    // `listen` has taken it, and drops the event with a warning.
    m_hub.listen("main", "a'b", EventTarget::any(), 1); // only checked names reach listen in the shell
    m_scripts.clear();
    testing::ExpectedLog drop_reported(G_LOG_LEVEL_WARNING);
    m_hub.emit("a'b", EventAudience::of(EventTarget::any()), "null");
    EXPECT_TRUE(m_scripts.empty());
}

TEST_F(EventHubTest, ShellListenersShareTheCounterAndFollowTheSameMatching)
{
    std::vector<std::string> heard;
    const auto page = m_hub.listen("main", "e", EventTarget::any(), 1);
    // The handler writes down the payload and the id from the message, so the entry "window 5 1"
    // below also shows that a shell listener is told its own id.
    const auto shell_window
        = m_hub.listen_shell("e", EventTarget::window("main"), [&](const EventMessage& message) {
              heard.push_back("window " + std::string(message.payload) + " " + std::to_string(message.id));
          });
    const auto shell_app = m_hub.listen_shell("e", EventTarget::app(),
        [&](const EventMessage& message) { heard.push_back("app " + std::string(message.event)); });
    EXPECT_EQ(page, 0u);
    EXPECT_EQ(shell_window, 1u);
    EXPECT_EQ(shell_app, 2u);
    // A page listener added after the two shell listeners gets 3, which shows that an id is not
    // used by both kinds at once.
    EXPECT_EQ(m_hub.listen("main", "e", EventTarget::any(), 2), 3u);

    m_hub.emit("e", EventAudience::window("main"), "5");
    m_hub.emit("e", EventAudience::of(EventTarget::app()), "6");
    // The result tells whether there was a listener to remove, so the second call with the same id
    // gives false.
    EXPECT_TRUE(m_hub.unlisten_shell(shell_window));
    EXPECT_FALSE(m_hub.unlisten_shell(shell_window));
    m_hub.emit("e", EventAudience::of(EventTarget::any()), "7");
    // The first emit reaches the window listener and the second the App listener. The third goes
    // to everyone, but the window listener has been removed by then, which leaves a second "app
    // e".
    EXPECT_EQ(heard, (std::vector<std::string> { "window 5 1", "app e", "app e" }));
}

TEST_F(EventHubTest, AShellListenerMayRemoveItselfWhileHandlingAnEvent)
{
    int calls = 0;
    // Declared before the listener because the handler captures it by reference: the id is known
    // when `listen_shell` returns, and the first emit comes after that.
    std::uint32_t id = 0;
    id = m_hub.listen_shell("e", EventTarget::any(), [&](const EventMessage&) {
        ++calls;
        // Removes the listener while the hub is still delivering to it, so the delivery must not
        // rely on its list staying unchanged during a handler.
        m_hub.unlisten_shell(id);
    });
    m_hub.emit("e", EventAudience::of(EventTarget::any()), "null");
    m_hub.emit("e", EventAudience::of(EventTarget::any()), "null");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventHubTest, OnlyAWindowOrWebviewWindowListenerOfTheWindowTakesOverItsClose)
{
    const std::string close = "shell://close-requested";
    // Each of these five misses one condition: the first three have the wrong kind of target, the
    // fourth names another window and the fifth waits for another event.
    m_hub.listen("main", close, EventTarget::any(), 1);
    m_hub.listen("main", close, EventTarget::any_label("main"), 2);
    m_hub.listen("main", close, EventTarget::webview("main"), 3);
    m_hub.listen("main", close, EventTarget::window("other"), 4);
    m_hub.listen("main", "shell://resize", EventTarget::window("main"), 5);
    EXPECT_FALSE(listens_to_window(close, "main"));

    const auto window = m_hub.listen("main", close, EventTarget::window("main"), 6);
    EXPECT_TRUE(listens_to_window(close, "main"));
    // With the one matching listener removed, the close is free again; the five others remain
    // registered and still don't count.
    m_hub.unlisten(close, window);
    EXPECT_FALSE(listens_to_window(close, "main"));
    m_hub.listen("main", close, EventTarget::webview_window("main"), 7);
    EXPECT_TRUE(listens_to_window(close, "main"));
}

TEST_F(EventHubTest, AListenerWhoseDocumentIsGoneNoLongerSpeaksForThePage)
{
    const std::string close = "shell://close-requested";
    m_hub.begin_document("main");
    m_hub.listen("main", close, EventTarget::window("main"), 1);
    EXPECT_TRUE(listens_to_window(close, "main"));

    // The page navigated: its old listener stays in the record, but holds nothing.
    m_hub.begin_document("main");
    EXPECT_FALSE(listens_to_window(close, "main"));
    // The record keeps the old listener, so its size can't be used to tell whether a page still
    // listens.
    EXPECT_EQ(m_hub.page_listeners().size(), 1u);
    // Another web view's new document changes nothing for this one.
    m_hub.listen("main", close, EventTarget::window("main"), 2);
    m_hub.begin_document("side");
    EXPECT_TRUE(listens_to_window(close, "main"));

    // A listener of the new document counts until its web view goes.
    m_gone.push_back("main");
    EXPECT_FALSE(listens_to_window(close, "main"));

    // A listener in another web view of the window counts for the window.
    m_hub.listen("side", close, EventTarget::window("main"), 3);
    EXPECT_TRUE(listens_to_window(close, "main"));
}

} // namespace
} // namespace corvane::bridge
