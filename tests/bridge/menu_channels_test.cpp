/*
 * Follows the channels that carry menu item activations to pages. Recording a handler for an item
 * returns a lease; while the lease is held, an activation yields a numbered message script for the
 * owning web view. Releasing the lease, recording a new handler for the same item or dropping the
 * window ends the channel, and the end script goes out through the sender given to MenuChannels.
 * The fixture collects those sent scripts in m_sent, apart from the activation scripts, which are
 * returned.
 */
#include "bridge/groups/menu_channels.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

struct Sent {
    std::string webview;
    std::string script;
    friend bool operator==(const Sent&, const Sent&) = default;
};

class MenuChannelsTest : public ::testing::Test {
protected:
    // The caller must keep the returned lease: letting it go ends the channel at once.
    std::shared_ptr<void> record(const std::string& item, std::uint32_t callback,
        const std::string& webview = "main", const std::string& window = "main")
    {
        return m_channels->record(item, owner(webview), window, ChannelHandler { callback });
    }

    static ChannelDataOwner owner(const std::string& webview)
    {
        return { webview, "http://127.0.0.1:47615" };
    }

    // The script an activation of `item` sends, "" when none.
    std::string activate(const std::string& item)
    {
        // Uses up a message number when the item has a channel, so the number of calls to this
        // helper decides the index the next message or end script must carry.
        auto delivery = m_channels->activation(item);
        return delivery ? delivery->webview_label + ": " + delivery->script : "";
    }

    // Builds the text that activate() should return. The item id is put in quotes by hand, so ids
    // used here must not need JSON escaping.
    static std::string message(
        const std::string& webview, std::uint32_t callback, std::uint32_t index, const std::string& item)
    {
        const std::string json = "\"" + item + "\"";
        return webview + ": " + channel_message_script(callback, index, json, owner(webview), {});
    }

    // Declared before m_channels so that it is destroyed after it; the sender below writes to this
    // vector.
    std::vector<Sent> m_sent;
    std::shared_ptr<MenuChannels> m_channels
        = std::make_shared<MenuChannels>(nullptr, [this](const std::string& webview, std::string script) {
              m_sent.push_back({ webview, std::move(script) });
          });
};

TEST_F(MenuChannelsTest, AChannelEndsWithTheItemThatHoldsItsLease)
{
    auto lease = record("gift", 7);
    EXPECT_EQ(activate("gift"), message("main", 7, 0, "gift"));
    EXPECT_EQ(activate("gift"), message("main", 7, 1, "gift"));
    // Activations are handed back to the caller and do not pass through the sender.
    EXPECT_TRUE(m_sent.empty());

    // The item goes: the page hears the end, numbered after the last message, and the entry goes.
    lease.reset();
    EXPECT_EQ(m_sent, (std::vector<Sent> { { "main", channel_end_script(7, 2) } }));
    EXPECT_EQ(m_channels->size(), 0u);
    EXPECT_EQ(activate("gift"), "");
}

TEST_F(MenuChannelsTest, ANewChannelForTheItemEndsTheOneItReplaces)
{
    auto first = record("gift", 7);
    EXPECT_EQ(activate("gift"), message("main", 7, 0, "gift"));
    auto second = record("gift", 8);
    // One message, number 0, went out on callback 7, so its end carries number 1.
    EXPECT_EQ(m_sent, (std::vector<Sent> { { "main", channel_end_script(7, 1) } }));
    EXPECT_EQ(m_channels->size(), 1u);
    // The new channel counts from 0, and the replaced one's item going ends nothing more.
    EXPECT_EQ(activate("gift"), message("main", 8, 0, "gift"));
    m_sent.clear();
    // The old lease must be tied to its own channel and not just to the item id, or it would end
    // callback 8 here.
    first.reset();
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(activate("gift"), message("main", 8, 1, "gift"));
    second.reset();
    EXPECT_EQ(m_sent, (std::vector<Sent> { { "main", channel_end_script(8, 2) } }));
    EXPECT_EQ(m_channels->size(), 0u);
}

TEST_F(MenuChannelsTest, AWindowThatGoesEndsTheChannelsOfItsPages)
{
    auto kept = record("kept", 1, "side", "side");
    auto gone = record("gone", 2);
    // The web view "main-extra" sits in window "main". Dropping goes by window, so this channel
    // ends too, although its web view has another name.
    auto also_gone = record("also-gone", 3, "main-extra", "main");
    m_channels->drop_window("main");
    // In the order of their item ids.
    EXPECT_EQ(m_sent,
        (std::vector<Sent> {
            { "main-extra", channel_end_script(3, 0) }, { "main", channel_end_script(2, 0) } }));
    EXPECT_EQ(m_channels->size(), 1u);
    EXPECT_EQ(activate("gone"), "");
    EXPECT_EQ(activate("kept"), message("side", 1, 0, "kept"));

    // Their items going later ends nothing twice.
    m_sent.clear();
    gone.reset();
    also_gone.reset();
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(MenuChannelsTest, ALeaseMayOutliveTheChannels)
{
    auto lease = record("gift", 7);
    // Reverses the usual order: the fixture gives up the channels first, and releasing the lease
    // afterwards must neither fail nor send an end script.
    m_channels.reset();
    lease.reset();
    EXPECT_TRUE(m_sent.empty());
}

} // namespace
} // namespace corvane::bridge
