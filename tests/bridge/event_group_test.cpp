#include "bridge/core/events/event_scripts.hpp"
#include "bridge/groups/event_group.hpp"
#include "host/web/host_webview.hpp"
#include "tests/bridge/shell_without_display.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

using nlohmann::json;

// The defaulted comparison lets a test compare whole vectors, which checks the number and order of
// the scripts along with their text.
struct EvaluatedEmit {
    std::string webview;
    std::string script;
    friend bool operator==(const EvaluatedEmit&, const EvaluatedEmit&) = default;
};

class EventGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The group is initialised with the handle, so the handle comes first. A failed assertion
        // in SetUp makes gtest skip the test body, which is why the tests use `m_handle` without
        // checking it again.
        m_handle = shell_without_display();
        ASSERT_TRUE(m_handle);
        ASSERT_TRUE(m_group.initialize(*m_handle, nullptr));
    }

    // Runs one command from the web view "main" and returns its answer: the JSON text of a
    // result, or "error: " and the error's JSON text.
    std::string call(std::string command, json args) { return run(std::move(command), std::move(args)); }

    // The same with the arguments as the checked text a custom-scheme request brings.
    std::string call_text(std::string command, std::string_view text)
    {
        // Keeps the arguments as text, where `call` hands over a parsed value. Text that is
        // refused fails the test and returns an empty answer, so `value()` is not read from a
        // failed result.
        auto checked = PageJsonText::check(std::vector<std::uint8_t>(text.begin(), text.end()));
        EXPECT_TRUE(checked) << text;
        if (!checked)
            return "";
        return run(std::move(command), std::move(checked).value());
    }

    std::string run(std::string command, BridgeBody body)
    {
        // Stays empty when the responder is not called or gets another kind of response, which
        // tells "no answer" apart from an empty answer. The responder captures this local by
        // reference and the value is read right after `run`, so the commands tested here have to
        // answer before `run` returns.
        std::optional<std::string> answer;
        m_group.run(
            CommandCall { std::move(command), std::move(body), {}, "main", "main", "http://127.0.0.1/" },
            CommandResponder::from([&](BridgeResponse response) {
                if (const auto* result = std::get_if<BridgeResponse::Json>(&response.value()))
                    answer = result->text;
                else if (const auto* error = std::get_if<BridgeResponse::Error>(&response.value()))
                    answer = "error: " + error->json;
            }));
        EXPECT_TRUE(answer) << "no answer";
        return answer.value_or("");
    }

    // Returns the id that the other commands and `dispatch_script` use. A refused listen answers
    // text beginning with "error: ", which is not JSON, so the parse throws and the test fails
    // there instead of going on with a wrong id.
    std::uint32_t listen(const std::string& event, json target, std::uint32_t handler)
    {
        return json::parse(
            call("listen", { { "event", event }, { "target", target }, { "handler", handler } }))
            .get<std::uint32_t>();
    }

    void deliver(const host::ShellEvent& event) { m_group.on_event(*m_handle, event); }

    // A web view record in the manager, as a window's web view is (no widget: none is needed).
    void add_webview(const std::string& label)
    {
        ASSERT_TRUE(m_handle->manager().add_webview(
            std::make_shared<host::HostWebView>(label, label, 1, host::LoopProxy {}), label));
    }

    // The order of these members matters: the hub is built with `m_ids` and with a callback that
    // writes to `m_scripts`, and the group is built with the hub. Members are destroyed in
    // reverse, so the group goes before what it was built on.
    ListenerIds m_ids;
    std::vector<EvaluatedEmit> m_scripts;
    std::shared_ptr<EventHub> m_hub = std::make_shared<EventHub>(
        [this](const std::string& webview, std::string script) {
            m_scripts.push_back({ webview, std::move(script) });
        },
        m_ids);
    // Shares the hub with the fixture, which lets a test look at the hub's records after a command
    // has gone through the group.
    EventGroup m_group { m_hub };
    std::optional<host::ShellHandle> m_handle;
};

// The answer is the JSON text of a string, so the quotes around the message are part of what is
// expected.
std::string k_name_error_of(const std::string& command)
{
    return "error: \"invalid args `event` for command `" + command
        + "`: Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.\"";
}

const std::string k_name_error = k_name_error_of("listen");

TEST_F(EventGroupTest, KnowsItsFourCommands)
{
    for (const char* command : { "listen", "unlisten", "emit", "emit_to" })
        EXPECT_TRUE(m_group.knows(command)) << command;
    EXPECT_FALSE(m_group.knows("once"));
    // A command the group doesn't know is still answered, with an error, so the caller is not left
    // waiting.
    EXPECT_EQ(call("once", json::object()), "error: \"Command once not found\"");
}

TEST_F(EventGroupTest, ListenAnswersTheIdAndRegistersInTheCallingPage)
{
    // The empty string is accepted as an event name, and the first id is 0, so neither may be
    // taken to mean "not set".
    EXPECT_EQ(
        call("listen", { { "event", "" }, { "target", { { "kind", "Any" } } }, { "handler", 9 } }), "0");
    EXPECT_EQ(
        call("listen", { { "event", "cart" }, { "target", { { "kind", "App" } } }, { "handler", 10 } }), "1");
    // Two numbers travel in each script: the handler the page sent (9, then 10) and the id the hub
    // gave out (0, then 1). Both scripts go to "main", the web view the call came from.
    EXPECT_EQ(m_scripts,
        (std::vector<EvaluatedEmit> { { "main", listen_script({ "main", "", EventTarget::any(), 0 }, 9) },
            { "main", listen_script({ "main", "cart", EventTarget::app(), 1 }, 10) } }));
}

struct EmitFailureCase {
    const char* name;
    const char* command;
    json args;
    std::string expected;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const EmitFailureCase& test, std::ostream* out)
{
    *out << test.name;
}

// Takes the parameter through `WithParamInterface` because the fixture already derives from
// `::testing::Test`; `TestWithParam` would bring in that base a second time.
class EventGroupFailure : public EventGroupTest, public ::testing::WithParamInterface<EmitFailureCase> { };

TEST_P(EventGroupFailure, AnswersTheArgumentError)
{
    EXPECT_EQ(call(GetParam().command, GetParam().args), GetParam().expected);
    // A refused command must leave nothing behind: no script sent to a page and no listener in the
    // hub's record.
    EXPECT_TRUE(m_scripts.empty());
    EXPECT_EQ(m_hub->page_listeners().size(), 0u);
}

const json k_any = { { "kind", "Any" } };

// Each row spoils one argument and keeps the others valid, so the expected message does not depend
// on the order in which arguments are read. A fault inside the target, such as the missing label
// in the last row, is still reported under the key `target`.
INSTANTIATE_TEST_SUITE_P(Arguments, EventGroupFailure,
    ::testing::Values(
        EmitFailureCase { "listen_space", "listen",
            { { "event", "cart updated" }, { "target", k_any }, { "handler", 1 } }, k_name_error },
        EmitFailureCase { "listen_no_target", "listen", { { "event", "e" }, { "handler", 1 } },
            "error: \"invalid args `target` for command `listen`: command listen missing required key "
            "target\"" },
        EmitFailureCase { "listen_bad_kind", "listen",
            { { "event", "e" }, { "target", { { "kind", "Tray" } } }, { "handler", 1 } },
            "error: \"invalid args `target` for command `listen`: unknown variant `Tray`, expected one of "
            "`Any`, "
            "`App`, `AnyLabel`, `Window`, `Webview`, `WebviewWindow`\"" },
        EmitFailureCase { "listen_handler_negative", "listen",
            { { "event", "e" }, { "target", k_any }, { "handler", -1 } },
            "error: \"invalid args `handler` for command `listen`: invalid value: integer `-1`, expected "
            "u32\"" },
        EmitFailureCase { "unlisten_bad_name", "unlisten", { { "event", "a.b" }, { "eventId", 0 } },
            "error: \"invalid args `event` for command `unlisten`: Event name must include only alphanumeric "
            "characters, `-`, `/`, `:` and `_`.\"" },
        EmitFailureCase { "unlisten_no_id", "unlisten", { { "event", "e" } },
            "error: \"invalid args `eventId` for command `unlisten`: command unlisten missing required key "
            "eventId\"" },
        EmitFailureCase { "emit_bad_name", "emit", { { "event", "a'b" } },
            "error: \"invalid args `event` for command `emit`: Event name must include only alphanumeric "
            "characters, "
            "`-`, `/`, `:` and `_`.\"" },
        EmitFailureCase { "emit_to_no_target", "emit_to", { { "event", "e" } },
            "error: \"invalid args `target` for command `emit_to`: command emit_to missing required key "
            "target\"" },
        EmitFailureCase { "emit_to_no_label", "emit_to",
            { { "event", "e" }, { "target", { { "kind", "Window" } } } },
            "error: \"invalid args `target` for command `emit_to`: missing field `label`\"" }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EventGroupTest, EmitAndEmitToAnswerNullAndDispatchToMatchingListeners)
{
    // The ids are 0, 1 and 2 in this order. The three listeners sit in the same web view, so each
    // emit below makes one script that lists the ids it reached.
    const auto any = listen("e", k_any, 1);
    const auto app = listen("e", { { "kind", "App" } }, 2);
    const auto window = listen("e", { { "kind", "Window" }, { "label", "main" } }, 3);
    m_scripts.clear();

    EXPECT_EQ(call("emit", { { "event", "e" } }), "null");
    // The braces of this payload hold a number and a string, which nlohmann::json reads as an
    // array, hence `[1,"two"]` below; a list of key and value pairs becomes an object.
    EXPECT_EQ(call("emit_to",
                  { { "event", "e" }, { "target", { { "kind", "App" } } }, { "payload", { 1, "two" } } }),
        "null");
    EXPECT_EQ(call("emit_to",
                  { { "event", "e" }, { "target", { { "kind", "Window" }, { "label", "main" } } },
                      { "payload", { { "k", nullptr } } } }),
        "null");
    // The plain emit has no payload, so "null" is sent, and it reaches all three. The one to App
    // leaves out the window listener, and the one to the window "main" leaves out the App
    // listener.
    EXPECT_EQ(m_scripts,
        (std::vector<EvaluatedEmit> { { "main", dispatch_script("e", "null", { any, app, window }) },
            { "main", dispatch_script("e", R"([1,"two"])", { any, app }) },
            { "main", dispatch_script("e", R"({"k":null})", { any, window }) } }));
}

TEST_F(EventGroupTest, EmitAndEmitToPassThePayloadOnAsThePageWroteIt)
{
    // The arguments go in as text here because a parsed nlohmann::json object sorts its keys and
    // drops the spacing: `{"z":1,"a":...}` would come back with "a" first.
    const auto id = listen("e", k_any, 1);
    m_scripts.clear();

    // Members in the page's order, the page's spacing, nested objects too.
    const std::string cart = R"({"total":3.5, "items":[2,1],"b":null})";
    const std::string nested = R"({"z":1,"a":{"y":2,"x":3}})";
    EXPECT_EQ(call_text("emit", R"({"event":"e","payload":)" + cart + "}"), "null");
    // The payload stands before the event and the target here, so it has to be found by its key
    // and not by its place.
    EXPECT_EQ(
        call_text("emit_to", R"({"payload":)" + nested + R"(,"target":{"kind":"Any"},"event":"e"})"), "null");
    EXPECT_EQ(call_text("emit", R"({"event":"e"})"), "null");
    // The refused name sends no script, which is why four emits leave three entries in
    // `m_scripts`.
    EXPECT_EQ(call_text("emit", R"({"event":"e b","payload":{"z":1}})"), k_name_error_of("emit"));
    EXPECT_EQ(m_scripts,
        (std::vector<EvaluatedEmit> { { "main", dispatch_script("e", cart, { id }) },
            { "main", dispatch_script("e", nested, { id }) },
            { "main", dispatch_script("e", "null", { id }) } }));
}

TEST_F(EventGroupTest, UnlistenAnswersNullAndStopsDelivery)
{
    const auto id = listen("e", k_any, 1);
    EXPECT_EQ(call("unlisten", { { "event", "e" }, { "eventId", id } }), "null");
    // Removing the same id twice is no error; the second call finds nothing to remove and still
    // answers null.
    EXPECT_EQ(call("unlisten", { { "event", "e" }, { "eventId", id } }), "null");
    m_scripts.clear();
    EXPECT_EQ(call("emit", { { "event", "e" }, { "payload", 3 } }), "null");
    EXPECT_TRUE(m_scripts.empty());
}

TEST_F(EventGroupTest, WindowEventsReachWindowListenersButNotWebviewOrAnyLabelOnes)
{
    const json window = { { "kind", "Window" }, { "label", "main" } };
    const json webview = { { "kind", "Webview" }, { "label", "main" } };
    const json any_label = { { "kind", "AnyLabel" }, { "label", "main" } };
    const auto resize_window = listen("shell://resize", window, 1);
    // The ids of this listener and the next are not kept, since neither may show up in the resize
    // script.
    listen("shell://resize", webview, 2);
    listen("shell://resize", any_label, 3);
    const auto drop_window = listen("shell://drag-drop", window, 4);
    const auto drop_webview = listen("shell://drag-drop", webview, 5);
    const auto drop_any_label = listen("shell://drag-drop", any_label, 6);
    m_scripts.clear();

    deliver(host::WindowNotice { "main", host::Resized { { 1000, 700 } } });
    // No web view "main" in this manager: the drag goes to the label of the notice itself.
    deliver(host::WebviewNotice { "main", host::DragDrop { { "/tmp/a.txt" }, { 3, 4 } } });
    // The resize lists one id although three listeners wait for it. The drag lists all three,
    // because it is a notice of the web view and not of the window. Its position is written with a
    // fraction, 3.0, where the sizes are whole numbers.
    EXPECT_EQ(m_scripts,
        (std::vector<EvaluatedEmit> {
            { "main",
                dispatch_script("shell://resize", R"({"width":1000,"height":700})", { resize_window }) },
            { "main",
                dispatch_script("shell://drag-drop",
                    R"({"paths":["/tmp/a.txt"],"position":{"x":3.0,"y":4.0}})",
                    { drop_window, drop_webview, drop_any_label }) } }));
}

TEST_F(EventGroupTest, AWindowListenerForTheCloseRequestAsksToHoldTheWindow)
{
    // A listener counts for the close as long as its web view is known to the manager. Without
    // this record the Window listener below could not hold the window.
    add_webview("main");
    const std::string close = "shell://close-requested";
    const auto any = listen(close, k_any, 1);
    bool veto = false;
    // The notice carries a pointer through which the group can ask for the window to stay open. An
    // Any listener hears the event but does not claim the close, so the flag keeps its false.
    deliver(host::WindowNotice { "main", host::CloseRequested {}, &veto });
    EXPECT_FALSE(veto);

    const auto window = listen(close, { { "kind", "Window" }, { "label", "main" } }, 2);
    m_scripts.clear();
    deliver(host::WindowNotice { "main", host::CloseRequested {}, &veto });
    EXPECT_TRUE(veto);
    // Holding the window doesn't narrow the delivery: both listeners are told, though just one of
    // them caused the veto.
    EXPECT_EQ(m_scripts,
        (std::vector<EvaluatedEmit> { { "main", dispatch_script(close, "null", { any, window }) } }));

    // The Window listener names "main", so it has no say over "other", even though the Any
    // listener matches events of that window too.
    bool other_veto = false;
    deliver(host::WindowNotice { "other", host::CloseRequested {}, &other_veto });
    EXPECT_FALSE(other_veto);
}

TEST_F(EventGroupTest, AListenerWhoseDocumentIsGoneHoldsNothing)
{
    add_webview("main");
    const std::string close = "shell://close-requested";
    const json window = { { "kind", "Window" }, { "label", "main" } };
    // Starts with a fresh flag at each call, so a veto from an earlier notice can't pass for one
    // from this notice.
    auto holds = [&] {
        bool veto = false;
        deliver(host::WindowNotice { "main", host::CloseRequested {}, &veto });
        return veto;
    };
    // Has to come before the listen: a Started load begins a new document, and listeners
    // registered earlier would belong to the one before it.
    m_group.on_page_load("main", host::PageLoadEvent::Started, "http://127.0.0.1/cart");
    listen(close, window, 1);
    EXPECT_TRUE(holds());
    // Finished belongs to the document that Started began, so the listener registered between the
    // two still holds the window.
    m_group.on_page_load("main", host::PageLoadEvent::Finished, "http://127.0.0.1/cart");
    EXPECT_TRUE(holds());

    // The page navigated: the listener of the cart page no longer holds the window.
    m_group.on_page_load("main", host::PageLoadEvent::Started, "http://127.0.0.1/checkout");
    EXPECT_FALSE(holds());
    listen(close, window, 2);
    EXPECT_TRUE(holds());

    // The web view went (the page closed itself): its document went with it.
    m_handle->manager().remove_webview("main");
    // The listener registered for the checkout page was holding the window a moment ago; taking
    // away the web view is enough to end that, with no unlisten and no further page load.
    EXPECT_FALSE(holds());
}

} // namespace
} // namespace corvane::bridge
