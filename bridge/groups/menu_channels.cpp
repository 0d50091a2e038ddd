#include "bridge/groups/menu_channels.hpp"

#include "bridge/core/protocol/json_text.hpp"

namespace corvane::bridge {

namespace {
constexpr std::size_t k_inline_json_up_to = 8191;
}

// Held by the item a channel serves; drops the channel when the item goes.
class MenuChannels::Lease {
public:
    // The weak pointer lets an item outlive MenuChannels: its lease then does nothing.
    Lease(std::weak_ptr<MenuChannels> channels, std::string item_id, std::uint64_t serial)
        : m_channels(std::move(channels))
        , m_item_id(std::move(item_id))
        , m_serial(serial)
    {
    }
    ~Lease()
    {
        if (auto channels = m_channels.lock())
            channels->drop(m_item_id, m_serial);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

private:
    std::weak_ptr<MenuChannels> m_channels;
    std::string m_item_id;
    std::uint64_t m_serial;
};

std::string channel_message_script(std::uint32_t callback, std::uint32_t index, const std::string& json,
    const ChannelDataOwner& owner, const MenuChannels::Park& park)
{
    std::string id = std::to_string(callback);
    std::string number = std::to_string(index);
    // JSON of 8191 bytes still travels inline and 8192 is parked; without a park function even
    // long JSON goes inline.
    if (json.size() <= k_inline_json_up_to || !park) {
        return "window.__SHELL_INTERNALS__.runCallback(" + id + ", { message: " + json + ", index: " + number
            + " })";
    }
    // The index is fixed before the fetch, so a slow answer still carries its own place in the
    // sequence.
    return "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: { "
           "'Shell-Channel-Id': '"
        + std::to_string(park(json, owner))
        + "' } }).then((response) => window.__SHELL_INTERNALS__.runCallback(" + id
        + ", { message: response, index: " + number + " })).catch(console.error)";
}

std::string channel_end_script(std::uint32_t callback, std::uint32_t index)
{
    return "window.__SHELL_INTERNALS__.runCallback(" + std::to_string(callback)
        + ", { end: true, index: " + std::to_string(index) + " })";
}

std::shared_ptr<void> MenuChannels::record(
    const std::string& item_id, ChannelDataOwner owner, std::string window_label, ChannelHandler handler)
{
    std::vector<Channel> replaced;
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(m_mutex);
        serial = ++m_next_serial;
        Channel channel { std::move(owner), std::move(window_label), handler, 0, serial };
        // Passed as an lvalue, so `channel` is copied and still whole for the replacement below.
        auto [found, inserted] = m_channels.try_emplace(item_id, channel);
        if (!inserted) {
            replaced.push_back(std::move(found->second));
            found->second = std::move(channel);
        }
    }
    end(replaced);
    // The caller must keep the lease, as letting it go ends the channel at once. weak_from_this
    // needs this object to be owned by a shared_ptr; otherwise the lease could not find it.
    return std::make_shared<Lease>(weak_from_this(), item_id, serial);
}

std::optional<MenuChannels::Delivery> MenuChannels::activation(const std::string& item_id)
{
    std::uint32_t callback = 0;
    std::uint32_t index = 0;
    ChannelDataOwner owner;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_channels.find(item_id);
        if (found == m_channels.end())
            return std::nullopt;
        callback = found->second.handler.callback;
        // Taken under the lock so that two activations cannot get the same number. After messages
        // 0 and 1 the end script carries 2.
        index = found->second.next_index++;
        owner = found->second.owner;
    }
    std::string script = channel_message_script(callback, index, json_string(item_id), owner, m_park);
    return Delivery { std::move(owner.webview_label), std::move(script) };
}

void MenuChannels::drop(const std::string& item_id, std::uint64_t serial)
{
    std::vector<Channel> dropped;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_channels.find(item_id);
        // If an item was recorded with serial 4 and again with 5, the old lease arrives with 4 and
        // must leave the new channel alone.
        if (found == m_channels.end() || found->second.serial != serial)
            return;
        dropped.push_back(std::move(found->second));
        m_channels.erase(found);
    }
    end(dropped);
}

// Leases of these items find no entry later and do nothing, so a page callback is not ended twice.
void MenuChannels::drop_window(std::string_view window_label)
{
    std::vector<Channel> dropped;
    {
        std::lock_guard lock(m_mutex);
        for (auto entry = m_channels.begin(); entry != m_channels.end();) {
            if (entry->second.window_label == window_label) {
                dropped.push_back(std::move(entry->second));
                entry = m_channels.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    end(dropped);
}

void MenuChannels::end(const std::vector<Channel>& dropped) const
{
    if (!m_send)
        return;
    for (const Channel& channel : dropped)
        m_send(channel.owner.webview_label, channel_end_script(channel.handler.callback, channel.next_index));
}

std::size_t MenuChannels::size() const
{
    std::lock_guard lock(m_mutex);
    return m_channels.size();
}

} // namespace corvane::bridge
