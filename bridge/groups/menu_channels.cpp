#include "bridge/groups/menu_channels.hpp"

#include "bridge/protocol/json_text.hpp"

namespace corvane::bridge {

namespace {
constexpr std::size_t k_inline_json_up_to = 8191;
}

std::string channel_message_script(
    std::uint32_t callback, std::uint32_t index, const std::string& json, const MenuChannels::Park& park)
{
    std::string id = std::to_string(callback);
    std::string number = std::to_string(index);
    if (json.size() <= k_inline_json_up_to || !park) {
        return "window.__SHELL_INTERNALS__.runCallback(" + id + ", { message: " + json + ", index: " + number
            + " })";
    }
    return "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: { "
           "'Shell-Channel-Id': '"
        + std::to_string(park(json)) + "' } }).then((response) => window.__SHELL_INTERNALS__.runCallback("
        + id + ", { message: response, index: " + number + " })).catch(console.error)";
}

void MenuChannels::record(const std::string& item_id, std::string webview_label, ChannelHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_channels.insert_or_assign(item_id, Channel { std::move(webview_label), handler, 0 });
}

std::optional<MenuChannels::Delivery> MenuChannels::activation(const std::string& item_id)
{
    std::uint32_t callback = 0;
    std::uint32_t index = 0;
    std::string webview;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_channels.find(item_id);
        if (found == m_channels.end())
            return std::nullopt;
        callback = found->second.handler.callback;
        index = found->second.next_index++;
        webview = found->second.webview_label;
    }
    return Delivery { std::move(webview),
        channel_message_script(callback, index, json_string(item_id), m_park) };
}

} // namespace corvane::bridge
