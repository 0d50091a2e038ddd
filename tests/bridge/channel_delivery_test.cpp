/*
 * Tests the choice between sending a result inside the callback script and parking it in the queue
 * with a script that fetches it. JSON objects from 8192 bytes and byte results from 1024 are
 * parked if the channel is allowed. Strings, errors and results for a blocked channel are inlined
 * whatever their size here. The helpers build the expected scripts, and the queue's size or
 * contents show whether something was parked.
 */
#include "bridge/core/protocol/channel_delivery.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::bridge {
namespace {

const ChannelDataOwner k_owner { "main", "http://127.0.0.1:47615" };

// The value is inserted unquoted, so callers pass finished JavaScript, with quotes where a string
// is meant.
std::string run_callback(std::uint32_t id, const std::string& value)
{
    return "window.__SHELL_INTERNALS__.runCallback(" + std::to_string(id) + ", " + value + ")";
}

// The id travels in a request header, and the fetched response goes to callback 1, which is the
// success id in the replies used below.
std::string fetch_script(std::uint32_t data_id)
{
    return "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: { "
           "'Shell-Channel-Id': '"
        + std::to_string(data_id)
        + "' } }).then((response) => window.__SHELL_INTERNALS__.runCallback(1, "
          "response)).catch(console.error)";
}

// A compact JSON object of exactly `size` bytes.
std::string object_of_size(std::size_t size)
{
    // The fixed characters take 8 bytes, so `size` must be at least 8: a size of 10 gives
    // {"a":"xx"}, while a smaller one would wrap round in the unsigned subtraction.
    return "{\"a\":\"" + std::string(size - 8, 'x') + "\"}";
}

TEST(ChannelDelivery, JsonUpTo8191BytesIsInlinedAndLargerIsParkedForTheFetch)
{
    ChannelDataQueue queue;
    // Success goes to callback 1 and failure to 2; the last value allows the channel.
    const ChannelReply reply { 1, 2, true };
    const std::string inline_json = object_of_size(8191);
    EXPECT_EQ(channel_answer_script(BridgeResponse::json(inline_json), reply, queue, k_owner),
        run_callback(1, inline_json));
    EXPECT_EQ(queue.size(), 0u);

    const std::string parked_json = object_of_size(8192);
    // The parked result gets id 0, which also shows that the inlined answer before it used up no
    // id.
    EXPECT_EQ(
        channel_answer_script(BridgeResponse::json(parked_json), reply, queue, k_owner), fetch_script(0));
    // The queue must hold the complete text, since the script carries nothing but the id.
    auto parked = queue.take(0, k_owner);
    ASSERT_TRUE(parked);
    EXPECT_EQ(std::get<BridgeResponse::Json>(parked->value()).text, parked_json);
}

TEST(ChannelDelivery, BytesBelow1024AreInlinedAsABuffer)
{
    ChannelDataQueue queue;
    const ChannelReply reply { 1, 2, true };
    // With the channel allowed, small byte results become an ArrayBuffer in the page; the blocked
    // cases in the table get a plain array of numbers.
    EXPECT_EQ(channel_answer_script(BridgeResponse::raw({ 1, 2 }), reply, queue, k_owner),
        run_callback(1, "new Uint8Array([1,2]).buffer"));
    // The largest size still inlined; checking the start of the script is enough to tell it from a
    // fetch script.
    EXPECT_EQ(
        channel_answer_script(BridgeResponse::raw(std::vector<std::uint8_t>(1023, 0)), reply, queue, k_owner)
            .starts_with("window.__SHELL_INTERNALS__.runCallback(1, new Uint8Array("),
        true);
    EXPECT_EQ(
        channel_answer_script(BridgeResponse::raw(std::vector<std::uint8_t>(1024, 0)), reply, queue, k_owner),
        fetch_script(0));
    // One entry after three answers: just the 1024 bytes were parked.
    EXPECT_EQ(queue.size(), 1u);
}

struct InlineCase {
    const char* name;
    BridgeResponse response;
    bool channel_allowed;
    std::string expected;
};

class ChannelDeliveryInline : public ::testing::TestWithParam<InlineCase> { };

// Each case gets its own queue, so the size check at the end concerns this one answer.
TEST_P(ChannelDeliveryInline, UsesTheCallbackScript)
{
    ChannelDataQueue queue;
    EXPECT_EQ(channel_answer_script(
                  GetParam().response, ChannelReply { 1, 2, GetParam().channel_allowed }, queue, k_owner),
        GetParam().expected);
    EXPECT_EQ(queue.size(), 0u);
}

// The string of 9002 bytes is over the object limit and the channel is allowed, yet it stays
// inline. The blocked cases show that size does not matter there, and the last two that an error
// and unparsable JSON both go to callback 2 as a string.
INSTANTIATE_TEST_SUITE_P(Table, ChannelDeliveryInline,
    ::testing::Values(InlineCase { "large_string_is_never_parked",
                          BridgeResponse::json("\"" + std::string(9000, 'x') + "\""), true,
                          run_callback(1, "\"" + std::string(9000, 'x') + "\"") },
        InlineCase { "large_object_when_blocked", BridgeResponse::json(object_of_size(9000)), false,
            run_callback(1, object_of_size(9000)) },
        InlineCase { "bytes_when_blocked_are_a_json_array", BridgeResponse::raw({ 0, 255 }), false,
            run_callback(1, "[0,255]") },
        InlineCase { "large_bytes_when_blocked", BridgeResponse::raw(std::vector<std::uint8_t>(2000, 1)),
            false,
            run_callback(
                1,
                "[1" +
                    [] {
                        std::string s;
                        // Starts at 1 because the first number stands before the lambda's text: 1
                        // + 1999 numbers make the 2000 bytes.
                        for (int i = 1; i < 2000; ++i)
                            s += ",1";
                        return s;
                    }()
                    + "]") },
        InlineCase { "error_goes_to_the_failure_id", BridgeResponse::error_message("data not found"), true,
            run_callback(2, "\"data not found\"") },
        InlineCase { "invalid_json_result_goes_to_the_failure_id", BridgeResponse::json("{"), false,
            run_callback(2,
                "\"[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while "
                "parsing "
                "object key - unexpected end of input; expected string literal\"") }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
} // namespace corvane::bridge
