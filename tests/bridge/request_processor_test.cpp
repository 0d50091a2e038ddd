/*
 * Feeds requests to a RequestProcessor and checks which are dispatched, which are refused with an
 * error and which are dropped in silence. The fixture supplies the real permission authority, a
 * fresh invoke key and a dispatch callback that records the call and answers null, so "ok null" in
 * a test means the request got through. The decision table varies command, page address and
 * window; the remaining tests look at what the callback receives and at wrong keys. Answers are
 * collected synchronously, before the helper returns.
 */
#include "bridge/core/processor/request_processor.hpp"
#include "context/config/build_context.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

using nlohmann::json;

constexpr const char* k_store_page = "http://127.0.0.1:47615/shop/cart";
constexpr const char* k_other_page = "http://127.0.0.2:47615/";

// Owns its group name, so a record can be read after the dispatch that made it has ended.
struct Dispatched {
    std::string group;
    CommandCall call;
};

// The processor over the compiled permission table and the front end of the test build
// (http://127.0.0.1:47615/), recording what it dispatches and what it answers.
class RequestProcessorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto built = context::build_context();
        ASSERT_TRUE(built) << built.error().message;
        // The context moves into the fixture first, since the processor below is built from its
        // authority.
        m_context.emplace(std::move(*built));
        auto key = InvokeKey::generate();
        ASSERT_TRUE(key);
        // The text is kept so that requests can carry the right key and the log can be searched
        // for it.
        m_key = key->text();
        context::FrontEnd front_end = *context::parse_url("http://127.0.0.1:47615/");
        m_processor.emplace(*key, m_context->authority, LocalOrigins(front_end, {}),
            [this](std::string_view group, CommandCall call, CommandResponder responder) {
                // The group arrives as a string_view, so it is copied into a string before the
                // callback returns.
                m_dispatched.push_back(Dispatched { std::string(group), std::move(call) });
                std::move(responder).respond_null();
            });
    }

    // Processes a request from web view "main" of window `window`; the answer, if any.
    std::optional<std::string> process(const std::string& cmd, const std::string& url,
        std::optional<std::string> key = std::nullopt, const std::string& window = "main")
    {
        BridgeRequest request;
        request.cmd = cmd;
        request.url = url;
        // Leaving the key out means the right one. An empty string is still a key that was given,
        // and it is sent as such.
        request.invoke_key = key.value_or(m_key);
        request.body = json { { "a", 1 } };
        request.headers.append("X-Probe", "1");
        std::optional<std::string> answer;
        // The callback writes to a local by reference, so it must run before this function
        // returns. If it never runs, the optional stays empty, which is how a dropped request
        // shows.
        m_processor->process(std::move(request), RequestSource { window, "main" },
            CommandResponder::from([&answer](BridgeResponse response) {
                answer = std::visit(
                    [](const auto& value) -> std::string {
                        using Kind = std::decay_t<decltype(value)>;
                        // The prefix tells an error from a result, since both carry JSON text that
                        // could otherwise be equal.
                        if constexpr (std::is_same_v<Kind, BridgeResponse::Error>)
                            return "error " + value.json;
                        else if constexpr (std::is_same_v<Kind, BridgeResponse::Json>)
                            return "ok " + value.text;
                        else
                            return "bytes";
                    },
                    response.value());
            }));
        return answer;
    }

    std::optional<context::ShellContext> m_context;
    std::string m_key;
    std::optional<RequestProcessor> m_processor;
    std::vector<Dispatched> m_dispatched;
};

// The name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
struct DecisionCase {
    const char* name;
    std::string cmd;
    std::string url;
    std::string window;
    std::string expected; // the answer; "ok null" when dispatched
};

class RequestProcessorDecision : public RequestProcessorTest,
                                 public ::testing::WithParamInterface<DecisionCase> { };

TEST_P(RequestProcessorDecision, AnswersOrDispatches)
{
    const DecisionCase& c = GetParam();
    // The key is left to default to the right one, so each row is decided by command, address and
    // window alone.
    EXPECT_EQ(process(c.cmd, c.url, std::nullopt, c.window), c.expected);
}

// The refusals come in pairs with a near match that passes: title against set_title, window main
// against main2, store page against remote page. An unknown application command is "not found"
// from the store but "not allowed" from a remote page, so a remote page does not learn whether it
// exists. The channel fetch passes from either page, but only as the exact name; with "|x"
// appended it is refused.
INSTANTIATE_TEST_SUITE_P(Table, RequestProcessorDecision,
    ::testing::Values(
        DecisionCase { "granted_group_command", "plugin:window|title", k_store_page, "main", "ok null" },
        DecisionCase { "ungranted_group_command", "plugin:window|set_title", k_store_page, "main",
            "error \"Command plugin:window|set_title not allowed by ACL\"" },
        DecisionCase { "unknown_command_of_a_granted_group", "plugin:window|nope", k_store_page, "main",
            "error \"Command plugin:window|nope not allowed by ACL\"" },
        DecisionCase { "granted_but_unregistered_group_still_dispatched", "plugin:tray|new", k_store_page,
            "main", "ok null" },
        DecisionCase { "granted_command_from_another_window", "plugin:window|title", k_store_page, "main2",
            "error \"Command plugin:window|title not allowed by ACL\"" },
        DecisionCase { "granted_command_from_a_remote_page", "plugin:window|title", k_other_page, "main",
            "error \"Command plugin:window|title not allowed by ACL\"" },
        DecisionCase { "application_command_from_the_store", "checkout", k_store_page, "main",
            "error \"Command checkout not found\"" },
        DecisionCase { "application_command_from_a_remote_page", "checkout", k_other_page, "main",
            "error \"Command checkout not allowed by ACL\"" },
        DecisionCase { "channel_fetch_from_the_store", "plugin:__SHELL_CHANNEL__|fetch", k_store_page, "main",
            "ok null" },
        DecisionCase { "channel_fetch_from_a_remote_page", "plugin:__SHELL_CHANNEL__|fetch", k_other_page,
            "main", "ok null" },
        DecisionCase { "channel_fetch_with_more_appended", "plugin:__SHELL_CHANNEL__|fetch|x", k_other_page,
            "main", "error \"Command plugin:__SHELL_CHANNEL__|fetch|x not allowed by ACL\"" },
        DecisionCase { "asset_root_pages_are_local", "plugin:window|title", "app://localhost/index.html",
            "main", "ok null" },
        DecisionCase { "unparsable_page_address_is_remote", "plugin:window|title", "not a url", "main",
            "error \"Command plugin:window|title not allowed by ACL\"" }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(RequestProcessorTest, DispatchesTheCommandNameWithTheCallsContext)
{
    // Fatal, like the size check after it, because the record is read with front(), which needs an
    // entry.
    ASSERT_EQ(process("plugin:window|title", k_store_page), "ok null");
    ASSERT_EQ(m_dispatched.size(), 1u);
    const Dispatched& dispatched = m_dispatched.front();
    EXPECT_EQ(dispatched.group, "window");
    // The full name is split at the prefix and the bar: plugin:window|title gives group "window"
    // and command "title".
    EXPECT_EQ(dispatched.call.command, "title");
    EXPECT_EQ(std::get<json>(dispatched.call.body), json({ { "a", 1 } }));
    // Sent as X-Probe and found as x-probe, so header names are matched without regard to case.
    EXPECT_EQ(dispatched.call.headers.get("x-probe"), "1");
    EXPECT_EQ(dispatched.call.window_label, "main");
    EXPECT_EQ(dispatched.call.webview_label, "main");
    EXPECT_EQ(dispatched.call.url, k_store_page);
}

TEST_F(RequestProcessorTest, AWrongKeyIsDroppedUnansweredWithOneLineNamingNeitherKey)
{
    const std::string wrong = "wrong-key-0123456789";
    ::testing::internal::CaptureStderr();
    // The processor reports the wrong key on standard error, so the capture has to surround this
    // call and nothing else.
    auto answer = process("plugin:window|title", k_store_page, wrong);
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(m_dispatched.empty());
    // One newline means one line: a page sending wrong keys adds a single entry for each request.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    EXPECT_NE(written.find("wrong invoke key"), std::string::npos) << written;
    // Neither the key that was sent nor the one expected may reach the log, where others could
    // read it.
    EXPECT_EQ(written.find(wrong), std::string::npos);
    EXPECT_EQ(written.find(m_key), std::string::npos);
}

TEST_F(RequestProcessorTest, AnEmptyOrPrefixedKeyIsWrongToo)
{
    // These are near misses for a comparison that stops early: nothing, the first 19 characters,
    // and the whole key with one more. The prefix is a wrong key only while generated keys are
    // longer than 19 characters.
    for (const std::string& key : { std::string(), m_key.substr(0, 19), m_key + "x" }) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(process("plugin:window|title", k_store_page, key).has_value());
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(m_dispatched.empty());
}

} // namespace
} // namespace corvane::bridge
