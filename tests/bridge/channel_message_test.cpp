/*
 * Hands invoke messages as JSON text to parse_channel_message, together with a page URL, and
 * checks the request or the error text that comes back. Most messages come from message_with,
 * which starts from a complete message and applies a few changes, so a test spells out just what
 * differs. Accepted messages are checked through the parsed result, the table of rejected ones
 * against exact texts, and malformed JSON for a fragment of the parser's text.
 */
#include "bridge/core/protocol/channel_message.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::bridge {
namespace {

using nlohmann::json;

constexpr const char* k_page = "http://127.0.0.1:47615/";

// A change replaces a whole top-level member and is not merged into it: new "options" lose the
// X-Test header unless they repeat it. A null change removes the member, except for "options" and
// "payload", where the null itself is stored, so a test that wants one of those two absent must
// erase it afterwards. An empty argument is a null value without items and leaves the message as
// it is.
json message_with(const json& changes)
{
    json message = { { "cmd", "plugin:window|title" }, { "callback", 1 }, { "error", 2 },
        { "options", { { "headers", { { "X-Test", "a" } } } } }, { "payload", { { "label", "main" } } },
        { "__SHELL_INVOKE_KEY__", "key" } };
    for (const auto& [name, value] : changes.items()) {
        if (value.is_null() && name != "options" && name != "payload")
            message.erase(name);
        else
            message[name] = value;
    }
    return message;
}

TEST(ChannelMessage, ReadsTheMessageTheBridgeScriptSends)
{
    json message = message_with(
        { { "options", { { "headers", { { "X-Test", "a" } } }, { "customProtocolIpcBlocked", true } } } });
    auto parsed = parse_channel_message(message.dump(), k_page);
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed->request.cmd, "plugin:window|title");
    EXPECT_EQ(parsed->request.callback, 1u);
    EXPECT_EQ(parsed->request.error, 2u);
    EXPECT_EQ(parsed->request.invoke_key, "key");
    EXPECT_EQ(parsed->request.url, k_page);
    EXPECT_EQ(std::get<json>(parsed->request.body), json({ { "label", "main" } }));
    // Sent as X-Test and asked for as x-test, so the lookup must not depend on the case of the
    // name.
    EXPECT_EQ(parsed->request.headers.get("x-test"), "a");
    EXPECT_TRUE(parsed->custom_protocol_ipc_blocked);
}

TEST(ChannelMessage, OptionsAreOptional)
{
    // Null options, empty options and null headers must read the same: no headers and a false
    // flag. The absent member is tried after the loop.
    for (const json& options : { json(nullptr), json::object(), json({ { "headers", nullptr } }) }) {
        json message = message_with({});
        message["options"] = options;
        auto parsed = parse_channel_message(message.dump(), k_page);
        ASSERT_TRUE(parsed) << options.dump() << ": " << parsed.error().message;
        EXPECT_TRUE(parsed->request.headers.fields().empty());
        EXPECT_FALSE(parsed->custom_protocol_ipc_blocked);
    }
    json message = message_with({});
    message.erase("options");
    EXPECT_TRUE(parse_channel_message(message.dump(), k_page));
}

// The name becomes part of the test's name, so GoogleTest needs it unique and made of letters,
// digits and underscores.
struct ChannelFailureCase {
    const char* name;
    std::string text;
    std::string expected;
};

class ChannelMessageFailure : public ::testing::TestWithParam<ChannelFailureCase> { };

TEST_P(ChannelMessageFailure, FailsWithItsText)
{
    auto parsed = parse_channel_message(GetParam().text, k_page);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message, GetParam().expected);
}

// A number of the wrong kind is an invalid type (1.5), a whole number outside the range an invalid
// value: -1 lies below zero and 4294967296 is one above the largest u32, 4294967295. The cases
// with a null change test an absent member, not a null one.
INSTANTIATE_TEST_SUITE_P(Texts, ChannelMessageFailure,
    ::testing::Values(
        ChannelFailureCase { "not_an_object", "[]", "invalid type: sequence, expected an invoke message" },
        ChannelFailureCase {
            "missing_cmd", message_with({ { "cmd", nullptr } }).dump(), "missing field `cmd`" },
        ChannelFailureCase { "cmd_not_text", message_with({ { "cmd", 5 } }).dump(),
            "invalid type: integer `5`, expected a string" },
        ChannelFailureCase { "callback_negative", message_with({ { "callback", -1 } }).dump(),
            "invalid value: integer `-1`, expected u32" },
        ChannelFailureCase { "callback_too_large", message_with({ { "callback", 4294967296 } }).dump(),
            "invalid value: integer `4294967296`, expected u32" },
        ChannelFailureCase { "error_float", message_with({ { "error", 1.5 } }).dump(),
            "invalid type: floating point `1.5`, expected u32" },
        ChannelFailureCase { "missing_payload",
            [] {
                json m = message_with({});
                m.erase("payload");
                return m.dump();
            }(),
            "missing field `payload`" },
        ChannelFailureCase { "missing_key", message_with({ { "__SHELL_INVOKE_KEY__", nullptr } }).dump(),
            "missing field `__SHELL_INVOKE_KEY__`" },
        ChannelFailureCase { "headers_not_a_map",
            message_with({ { "options", { { "headers", "x" } } } }).dump(),
            "invalid type: string \"x\", expected a map" },
        ChannelFailureCase { "header_value_not_text",
            message_with({ { "options", { { "headers", { { "a", 1 } } } } } }).dump(),
            "invalid type: integer `1`, expected a string" },
        ChannelFailureCase { "header_name_invalid",
            message_with({ { "options", { { "headers", { { "bad name", "v" } } } } } }).dump(),
            "invalid header `bad name` `v`" },
        ChannelFailureCase { "header_value_invalid",
            message_with({ { "options", { { "headers", { { "a", "x\ny" } } } } } }).dump(),
            "invalid header `a` `x\ny`" },
        ChannelFailureCase { "blocked_not_boolean",
            message_with({ { "options", { { "customProtocolIpcBlocked", "yes" } } } }).dump(),
            "invalid type: string \"yes\", expected a boolean" }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(ChannelMessage, TextThatIsNotJsonFailsWithTheParsersText)
{
    // The last two texts break UTF-8: the byte 0xFF cannot occur in it, and 0xC3 needs a
    // continuation byte but is followed by the closing quote.
    for (std::string text : { "", "{", "\xFF", "{\"cmd\":\"\xC3\"}" }) {
        auto parsed = parse_channel_message(text, k_page);
        ASSERT_FALSE(parsed) << text;
        EXPECT_NE(parsed.error().message.find("parse_error"), std::string::npos) << parsed.error().message;
    }
}

} // namespace
} // namespace corvane::bridge
