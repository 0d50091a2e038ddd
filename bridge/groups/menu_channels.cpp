#include "bridge/groups/menu_channels.hpp"

#include "bridge/protocol/json_text.hpp"

namespace corvane::bridge {

namespace {
constexpr std::size_t k_inline_json_up_to = 8191;
}

std::string channel_message_script(std::uint32_t callback, std::uint32_t index, const std::string& json,
    const ChannelDataOwner& owner, const MenuChannels::Park& park)
{
    std::string id = std::to_string(callback);
    std::string number = std::to_string(index);
    if (json.size() <= k_inline_json_up_to || !park) {
        return "window.__SHELL_INTERNALS__.runCallback(" + id + ", { message: " + json + ", index: " + number
            + " })";
    }
    return "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: { "
           "'Shell-Channel-Id': '"
        + std::to_string(park(json, owner))
        + "' } }).then((response) => window.__SHELL_INTERNALS__.runCallback(" + id
        + ", { message: response, index: " + number + " })).catch(console.error)";
}

void MenuChannels::record(const std::string& item_id, ChannelDataOwner owner, ChannelHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_channels.insert_or_assign(item_id, Channel { std::move(owner), handler, 0 });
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
        index = found->second.next_index++;
        owner = found->second.owner;
    }
    std::string script = channel_message_script(callback, index, json_string(item_id), owner, m_park);
    return Delivery { std::move(owner.webview_label), std::move(script) };
}

} // namespace corvane::bridge
