/*
 * Parks responses in a ChannelDataQueue and asks a ChannelGroup for them through its fetch
 * command. Test and group share the queue: store returns a number, the test sends it back in a
 * request header, and the group answers with the parked JSON or an error. A number sent from
 * another origin finds nothing, and a page load that starts clears what its webview had parked.
 */
#include "bridge/groups/channel_group.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace corvane::bridge {
namespace {

// Runs "fetch" from web view "main" of a page at `url` with the Shell-Channel-Id `id`; the
// answer as "ok <json>" or "error <json>".
std::string fetch(
    ChannelGroup& group, std::optional<std::string> id, const std::string& url = "http://127.0.0.1:47615/")
{
    CommandCall call;
    call.command = "fetch";
    call.body = nlohmann::json(nullptr);
    // Without an id the header is left out, while an empty string still sends one with no value;
    // the table below tests both.
    if (id)
        call.headers.append("Shell-Channel-Id", *id);
    call.window_label = "main";
    call.webview_label = "main";
    call.url = url;
    std::string answer = "<none>";
    EXPECT_TRUE(group.knows("fetch"));
    group.run(std::move(call), CommandResponder::from([&answer](BridgeResponse response) {
        if (const auto* error = std::get_if<BridgeResponse::Error>(&response.value()))
            answer = "error " + error->json;
        else
            answer = "ok " + std::get<BridgeResponse::Json>(response.value()).text;
    }));
    return answer;
}

TEST(ChannelGroup, FetchesAParkedResultOnceForItsOwnPage)
{
    auto queue = std::make_shared<ChannelDataQueue>();
    ChannelGroup group(queue);
    EXPECT_EQ(group.name(), "__SHELL_CHANNEL__");
    std::uint32_t id
        = queue->store(BridgeResponse::json("{\"big\":true}"), { "main", "http://127.0.0.1:47615" });
    EXPECT_EQ(fetch(group, std::to_string(id), "http://127.0.0.2:47615/"), "error \"data not found\"");
    // The miss from the other origin did not use up the entry, and a leading plus sign is
    // accepted. This fetch does remove it, so the repeat fails.
    EXPECT_EQ(fetch(group, "+" + std::to_string(id)), "ok {\"big\":true}");
    EXPECT_EQ(fetch(group, std::to_string(id)), "error \"data not found\"");
}

TEST(ChannelGroup, ANewDocumentInAWebviewDropsWhatWasParkedForTheOldOne)
{
    auto queue = std::make_shared<ChannelDataQueue>();
    ChannelGroup group(queue);
    std::uint32_t old_page = queue->store(BridgeResponse::json("[1]"), { "main", "http://127.0.0.1:47615" });
    std::uint32_t other_view
        = queue->store(BridgeResponse::json("[2]"), { "other", "http://127.0.0.1:47615" });
    // A finished load keeps what a committed document may still fetch.
    group.on_page_load("main", host::PageLoadEvent::Finished, "http://127.0.0.1:47615/");
    EXPECT_EQ(queue->size(), 2u);
    // Started drops the entry of "main" and leaves the one of "other", so two entries become one.
    group.on_page_load("main", host::PageLoadEvent::Started, "http://127.0.0.1:47615/");
    EXPECT_EQ(fetch(group, std::to_string(old_page)), "error \"data not found\"");
    EXPECT_EQ(queue->size(), 1u);
    EXPECT_TRUE(queue->take(other_view, { "other", "http://127.0.0.1:47615" }));
}

struct HeaderCase {
    const char* name;
    std::optional<std::string> id;
    std::string expected;
};

class ChannelGroupHeader : public ::testing::TestWithParam<HeaderCase> { };

TEST_P(ChannelGroupHeader, AnswersByTheChannelIdHeader)
{
    ChannelGroup group(std::make_shared<ChannelDataQueue>());
    EXPECT_EQ(fetch(group, GetParam().id), GetParam().expected);
}

// The id must fit 32 unsigned bits: 4294967295 parses and finds nothing, while 4294967296 is one
// too many and is reported like a missing header.
INSTANTIATE_TEST_SUITE_P(Table, ChannelGroupHeader,
    ::testing::Values(HeaderCase { "absent", std::nullopt, "error \"missing channel id header\"" },
        HeaderCase { "empty", "", "error \"missing channel id header\"" },
        HeaderCase { "word", "one", "error \"missing channel id header\"" },
        HeaderCase { "negative", "-1", "error \"missing channel id header\"" },
        HeaderCase { "too_large", "4294967296", "error \"missing channel id header\"" },
        HeaderCase { "not_text", "1\xC3\xA9", "error \"missing channel id header\"" },
        HeaderCase { "plus_alone", "+", "error \"missing channel id header\"" },
        HeaderCase { "nothing_waiting", "0", "error \"data not found\"" },
        HeaderCase { "largest", "4294967295", "error \"data not found\"" }),
    [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
} // namespace corvane::bridge
