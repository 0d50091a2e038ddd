/*
 * Exercises the queue where results wait until a page fetches them. Storing returns an id, and
 * taking needs that id together with the owner, a web view label plus an origin, and removes the
 * result. A refused take changes nothing. The last test uses a narrow id type to reach the wrap of
 * the counter quickly.
 */
#include "bridge/core/protocol/channel_data_queue.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

const ChannelDataOwner k_store { "main", "http://127.0.0.1:47615" };

std::string text_of(const std::optional<BridgeResponse>& response)
{
    return response ? std::get<BridgeResponse::Json>(response->value()).text : "<none>";
}

TEST(ChannelDataQueue, IdsCountUpFromZeroAndAResultIsTakenOnce)
{
    ChannelDataQueue queue;
    EXPECT_EQ(queue.store(BridgeResponse::json("1"), k_store), 0u);
    EXPECT_EQ(queue.store(BridgeResponse::json("2"), k_store), 1u);
    // Results can be taken in another order than they were stored.
    EXPECT_EQ(text_of(queue.take(1, k_store)), "2");
    EXPECT_EQ(text_of(queue.take(1, k_store)), "<none>");
    EXPECT_EQ(text_of(queue.take(0, k_store)), "1");
    EXPECT_EQ(queue.size(), 0u);
}

TEST(ChannelDataQueue, OnlyTheWebviewAndOriginItWasStoredForReceiveIt)
{
    ChannelDataQueue queue;
    std::uint32_t id = queue.store(BridgeResponse::json("\"secret\""), k_store);
    // Each owner differs from the right one in a single part: the host, the label, then the port.
    for (const ChannelDataOwner& other : { ChannelDataOwner { "main", "http://127.0.0.2:47615" },
             ChannelDataOwner { "other", "http://127.0.0.1:47615" },
             ChannelDataOwner { "main", "http://127.0.0.1:47616" } })
        EXPECT_EQ(text_of(queue.take(id, other)), "<none>") << other.webview_label << " " << other.origin;
    // A refused fetch leaves the result for its page.
    EXPECT_EQ(text_of(queue.take(id, k_store)), "\"secret\"");
}

TEST(ChannelDataQueue, OwnerOfAPageIsItsWebviewAndOrigin)
{
    // Path, query and fragment are dropped, so every page of an origin shares an owner; a text
    // that does not parse is kept whole.
    EXPECT_EQ(ChannelDataOwner::for_page("main", "http://127.0.0.1:47615/a/b?c#d"), k_store);
    EXPECT_EQ(ChannelDataOwner::for_page("main", "not a url"), (ChannelDataOwner { "main", "not a url" }));
}

TEST(ChannelDataQueue, TheCounterWrapsWithoutOverwritingAWaitingResult)
{
    // The same queue with 8-bit ids wraps after 256 stores.
    BasicChannelDataQueue<std::uint8_t> queue;
    EXPECT_EQ(queue.store(BridgeResponse::json("\"first\""), k_store), 0u);
    EXPECT_EQ(queue.store(BridgeResponse::json("\"second\""), k_store), 1u);
    // An int counter, because an 8-bit one could never reach 256 and the loop would not end.
    for (int id = 2; id < 256; ++id) {
        ASSERT_EQ(queue.store(BridgeResponse::json("0"), k_store), id);
        // Taken at once, so that just 0 and 1 are still waiting when the counter comes round.
        ASSERT_TRUE(queue.take(static_cast<std::uint8_t>(id), k_store));
    }
    ASSERT_TRUE(queue.take(1, k_store));
    // Round again: 0 still waits, so the next store gets 1 and then 2.
    EXPECT_EQ(queue.store(BridgeResponse::json("\"third\""), k_store), 1u);
    EXPECT_EQ(queue.store(BridgeResponse::json("\"fourth\""), k_store), 2u);
    // The oldest result survived the wrap, and id 1 now gives the new result instead of the one
    // taken earlier.
    EXPECT_EQ(text_of(queue.take(0, k_store)), "\"first\"");
    EXPECT_EQ(text_of(queue.take(1, k_store)), "\"third\"");
}

} // namespace
} // namespace corvane::bridge
