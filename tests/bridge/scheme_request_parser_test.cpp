/*
 * Checks how a scheme request becomes a bridge request: the command from the address, the page
 * from the Origin header, the key and callback ids from their headers, and the body according to
 * its content type. Tests start from one valid request and change only the headers, body or
 * address they are about. The steps run in a fixed order, and the first that fails decides the
 * error text. JSON bodies are validated during parsing but kept as text, and a tree is built of
 * them only later.
 */
#include "bridge/core/protocol/bounded_json.hpp"
#include "bridge/core/protocol/scheme_request_parser.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace corvane::bridge {
namespace {

using nlohmann::json;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The headers the bridge script sends, with `changes` applied: a field named with an empty value
// of nullopt is removed, any other replaces or adds.
context::SchemeRequest request_with(std::vector<std::pair<std::string, std::optional<std::string>>> changes,
    std::string body = "{}", std::string uri = "ipc://localhost/plugin%3Awindow%7Ctitle")
{
    std::vector<std::pair<std::string, std::optional<std::string>>> fields {
        { "Content-Type", "application/json" },
        { "Shell-Invoke-Key", "key" },
        { "Origin", "http://127.0.0.1:47615" },
        { "Shell-Callback", "12" },
        { "Shell-Error", "34" },
    };
    // A change whose name is already in the list overwrites that field; a new name is appended.
    // Names are compared exactly, so a change must use the spelling of the list.
    for (auto& [name, value] : changes) {
        bool replaced = false;
        for (auto& field : fields) {
            if (field.first == name) {
                field.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            fields.emplace_back(name, value);
    }
    context::SchemeRequest request;
    request.uri = std::move(uri);
    request.method = "POST";
    for (auto& [name, value] : fields) {
        // A nullopt leaves the header out, while an empty string is still sent as a header with no
        // content. The two give different errors: "missing Shell-Callback header" against "must be
        // a numeric string".
        if (value)
            request.headers.append(name, *value);
    }
    request.body.assign(body.begin(), body.end());
    return request;
}

TEST(SchemeRequestParser, ReadsTheRequestTheBridgeScriptSends)
{
    auto parsed = parse_scheme_request(request_with({ { "X-Extra", "yes" } }, R"({"label":"main"})"));
    ASSERT_TRUE(parsed) << parsed.error().message;
    // In the default address %3A decodes to a colon and %7C to a bar.
    EXPECT_EQ(parsed->cmd, "plugin:window|title");
    EXPECT_EQ(parsed->callback, 12u);
    EXPECT_EQ(parsed->error, 34u);
    EXPECT_EQ(parsed->invoke_key, "key");
    // The address is the parsed Origin, so it gains the slash of an empty path.
    EXPECT_EQ(parsed->url, "http://127.0.0.1:47615/");
    // The text is the body byte for byte; std::get throws if the body was kept as anything but
    // text.
    EXPECT_EQ(std::get<PageJsonText>(parsed->body).text(), R"({"label":"main"})");
    EXPECT_EQ(parsed->headers.get("X-Extra"), "yes");
    EXPECT_EQ(parsed->headers.get("shell-callback"), "12");
}

TEST(SchemeRequestParser, EachRequestGetsTheAddressOfItsOwnOrigin)
{
    // Repeated, alternated and failing Origins: a remembered address never stands for another.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases {
        { "http://127.0.0.1:47615", "http://127.0.0.1:47615/" },
        { "http://127.0.0.1:47615", "http://127.0.0.1:47615/" },
        { "HTTPS://Shop.Example.com:443", "https://shop.example.com/" },
        { "null", std::nullopt },
        { "null", std::nullopt },
        { "http://127.0.0.1:47615", "http://127.0.0.1:47615/" },
        { "app://localhost", "app://localhost" },
        { "null", std::nullopt },
        { "app://localhost", "app://localhost" },
    };
    for (const auto& [origin, url] : cases) {
        auto parsed = parse_scheme_request(request_with({ { "Origin", origin } }));
        // Compares success with expected success first, so the branches below can read the address
        // or the error without a further check.
        ASSERT_EQ(parsed.has_value(), url.has_value()) << origin;
        if (url)
            EXPECT_EQ(parsed->url, *url) << origin;
        else
            EXPECT_EQ(parsed.error().message, "Origin header is not a valid URL") << origin;
    }
}

TEST(SchemeRequestParser, CommandKeyIsThePercentDecodedPathWithBadUtf8Replaced)
{
    // The bytes C3 A9 are a valid character and stay. FF can never occur in UTF-8, so it becomes
    // the replacement character, bytes EF BF BD.
    auto parsed = parse_scheme_request(request_with({}, "{}", "ipc://localhost/caf%C3%A9%FF%7Cx"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->cmd, "caf\xC3\xA9\xEF\xBF\xBD|x");
}

struct KeyCase {
    const char* uri;
    const char* key;
};

class SchemeRequestCommandKey : public ::testing::TestWithParam<KeyCase> { };

// The bridge script's plain addresses and every other shape give the key the parsed path gives.
TEST_P(SchemeRequestCommandKey, IsThePathOfTheParsedAddress)
{
    auto parsed = parse_scheme_request(request_with({}, "{}", GetParam().uri));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->cmd, GetParam().key);
}

// Dot segments are resolved before the key is taken, also when written as %2E%2E, so
// a/../plugin%3Aapp gives plugin:app and a trailing one leaves an empty key. The port, query and
// fragment do not count, and the scheme and host match in any case. A broken escape such as %zz or
// a cut-off %3 gives an empty key, not an error.
INSTANTIATE_TEST_SUITE_P(Shapes, SchemeRequestCommandKey,
    ::testing::Values(KeyCase { "ipc://localhost/plugin%3Aapp%7Cversion", "plugin:app|version" },
        KeyCase { "ipc://localhost/plugin:app%7cversion", "plugin:app|version" },
        KeyCase { "ipc://localhost/a/../plugin%3Aapp%7Cversion", "plugin:app|version" },
        KeyCase { "ipc://localhost/%2E%2E/plugin%3Aapp", "plugin:app" },
        KeyCase { "ipc://localhost/plugin%3Aapp/%2e%2E", "" },
        KeyCase { "IPC://LOCALHOST/plugin%3Aapp%7Cversion", "plugin:app|version" },
        KeyCase { "ipc://localhost/plugin%3Aapp%7Cversion?x=1#y", "plugin:app|version" },
        KeyCase { "ipc://localhost:8080/plugin%3Aapp", "plugin:app" },
        KeyCase { "ipc://localhost/plugin%zzapp", "" }, KeyCase { "ipc://localhost/plugin%3", "" },
        KeyCase { "ipc://localhost/", "" }));

// The order must match the alternatives of the body variant, because the test compares these
// values with its index.
enum class Kept { Tree, Bytes, Text };

// Holds two expectations: the form the parser leaves the body in, and the value it has after the
// tree is built.
struct BodyCase {
    const char* name;
    std::optional<std::string> content_type;
    std::string body;
    Kept kept;
    BridgeBody expected; // once a tree is built of JSON text
};

class SchemeRequestBody : public ::testing::TestWithParam<BodyCase> { };

TEST_P(SchemeRequestBody, IsReadByContentType)
{
    auto parsed = parse_scheme_request(
        request_with({ { "Content-Type", GetParam().content_type } }, GetParam().body));
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed->body.index(), static_cast<std::size_t>(GetParam().kept));
    // Only a body kept as text has its original characters to compare, spaces included, as in "
    // true ".
    if (const auto* text = std::get_if<PageJsonText>(&parsed->body)) {
        EXPECT_EQ(text->text(), GetParam().body);
    }
    // Turns kept text into a tree in place; the rows with bytes or a ready tree expect the same
    // value as before.
    build_json_tree(parsed->body);
    EXPECT_EQ(parsed->body, GetParam().expected);
}

// The type is matched without regard to case or parameters. An empty JSON body counts as an empty
// object, though empty text is not valid JSON. A missing type, or one with a control character in
// it, falls back to bytes.
INSTANTIATE_TEST_SUITE_P(Kinds, SchemeRequestBody,
    ::testing::Values(BodyCase { "json", "application/json", "[1,2]", Kept::Text, json::array({ 1, 2 }) },
        BodyCase { "empty_json_is_an_empty_object", "application/json", "", Kept::Tree, json::object() },
        BodyCase {
            "json_with_parameters", "Application/JSON; charset=utf-8", " true ", Kept::Text, json(true) },
        BodyCase {
            "bytes", "application/octet-stream", "ab", Kept::Bytes, std::vector<std::uint8_t> { 'a', 'b' } },
        BodyCase { "absent_type_means_bytes", std::nullopt, "xy", Kept::Bytes,
            std::vector<std::uint8_t> { 'x', 'y' } },
        BodyCase { "non_text_type_means_bytes", "application/json\x01", "z", Kept::Bytes,
            std::vector<std::uint8_t> { 'z' } }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The changes may break several things at once, and the expected text then shows which step is
// read first.
struct FailureCase {
    const char* name;
    std::vector<std::pair<std::string, std::optional<std::string>>> changes;
    std::string body;
    std::string expected;
};

class SchemeRequestFailure : public ::testing::TestWithParam<FailureCase> { };

TEST_P(SchemeRequestFailure, FailsWithTheFirstFailingStepsText)
{
    auto parsed = parse_scheme_request(request_with(GetParam().changes, GetParam().body));
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message, GetParam().expected);
}

// The two bytes above 127 make the header value something other than plain visible text, which is
// reported apart from a missing header.
const std::string k_not_text = "caf\xC3\xA9";

// The order of the steps is content type, key, origin, callback, error and then body. Ids must be
// plain decimal digits that fit 32 bits: 4294967296 is one too large, and a sign, a space or an
// empty value fails as well. The last row has both a bad error id and a bad body, and the header's
// text wins.
INSTANTIATE_TEST_SUITE_P(Steps, SchemeRequestFailure,
    ::testing::Values(
        FailureCase { "unparsable_type", { { "Content-Type", "json" } }, "{}", "unknown content type" },
        // The content type is read before anything else, even before a missing key.
        FailureCase { "type_before_key",
            { { "Content-Type", "a/b; c" }, { "Shell-Invoke-Key", std::nullopt } }, "{}",
            "unknown content type" },
        FailureCase { "missing_key", { { "Shell-Invoke-Key", std::nullopt } }, "{}",
            "missing Shell-Invoke-Key header" },
        FailureCase { "key_not_text", { { "Shell-Invoke-Key", k_not_text } }, "{}",
            "Shell invoke key header value must be a string" },
        FailureCase { "missing_origin", { { "Origin", std::nullopt } }, "{}", "missing Origin header" },
        FailureCase {
            "origin_not_text", { { "Origin", k_not_text } }, "{}", "Origin header value must be a string" },
        FailureCase { "null_origin", { { "Origin", "null" } }, "{}", "Origin header is not a valid URL" },
        FailureCase { "relative_origin", { { "Origin", "/x" } }, "{}", "Origin header is not a valid URL" },
        FailureCase { "missing_callback", { { "Shell-Callback", std::nullopt } }, "{}",
            "missing Shell-Callback header" },
        FailureCase { "callback_not_text", { { "Shell-Callback", k_not_text } }, "{}",
            "Shell callback header value must be a string" },
        FailureCase { "callback_negative", { { "Shell-Callback", "-1" } }, "{}",
            "Shell callback header value must be a numeric string" },
        FailureCase { "callback_too_large", { { "Shell-Callback", "4294967296" } }, "{}",
            "Shell callback header value must be a numeric string" },
        FailureCase { "callback_empty", { { "Shell-Callback", "" } }, "{}",
            "Shell callback header value must be a numeric string" },
        FailureCase {
            "missing_error", { { "Shell-Error", std::nullopt } }, "{}", "missing Shell-Error header" },
        FailureCase { "error_not_text", { { "Shell-Error", k_not_text } }, "{}",
            "Shell error header value must be a string" },
        FailureCase { "error_with_space", { { "Shell-Error", " 7" } }, "{}",
            "Shell error header value must be a numeric string" },
        FailureCase { "text_type", { { "Content-Type", " text/plain " } }, "{}",
            "content type text/plain is not implemented" },
        // Callbacks are read before the body, so a bad body never hides a bad header.
        FailureCase { "error_before_body", { { "Shell-Error", "x" } }, "{",
            "Shell error header value must be a numeric string" }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(SchemeRequestParser, InvalidJsonFailsWithTheParsersText)
{
    auto parsed = parse_scheme_request(request_with({}, "{\"a\":"));
    ASSERT_FALSE(parsed);
    // Only part of the text is checked here, since the rest is the JSON library's own wording.
    EXPECT_NE(parsed.error().message.find("parse error"), std::string::npos) << parsed.error().message;
}

// The body is kept as text, but it is checked where it was parsed before: the same failures, with
// the same texts, as building its tree.
TEST(SchemeRequestParser, JsonFailsAsBuildingItsTreeWould)
{
    // One body for each way to fail: cut short, trailing characters, invalid UTF-8, a number too
    // large for a double, a leading zero, a missing colon, a short escape, and 129 open brackets,
    // one level past the limit.
    const std::string bodies[] = { "{\"a\":", "[1] x", "{\"a\":\"\xFF\"}", "[1e999]", "[01]", "{\"a\" 1}",
        "\"\\u12\"", std::string(129, '[') };
    for (const std::string& body : bodies) {
        auto parsed = parse_scheme_request(request_with({}, body));
        ASSERT_FALSE(parsed) << body;
        auto tree = parse_page_json(body);
        ASSERT_FALSE(tree) << body;
        // Equal texts mean that a page sees the same error whether the body is only checked or
        // built into a tree.
        EXPECT_EQ(parsed.error().message, tree.error().message);
    }
}

TEST(SchemeRequestParser, DeeplyNestedJsonFailsBeforeItIsBuilt)
{
    // About a million levels, enough to exhaust the stack if they were built or freed recursively.
    // The 129th bracket is the first over the limit of 128, so the error names column 129 and the
    // rest does not matter.
    auto parsed
        = parse_scheme_request(request_with({}, std::string(1 << 20, '[') + std::string(1 << 20, ']')));
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message, "recursion limit exceeded at line 1 column 129");
}

TEST(SchemeRequestParser, LargestCallbackIdIsAccepted)
{
    // 4294967295 is the largest 32-bit value, one below the failing row above. Leading zeros are
    // allowed and read as decimal, so 007 is 7.
    auto parsed = parse_scheme_request(
        request_with({ { "Shell-Callback", "4294967295" }, { "Shell-Error", "007" } }));
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed->callback, 4294967295u);
    EXPECT_EQ(parsed->error, 7u);
}

} // namespace
} // namespace corvane::bridge
