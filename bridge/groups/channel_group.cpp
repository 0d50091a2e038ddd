#include "bridge/groups/channel_group.hpp"

#include "bridge/core/command/answer.hpp"
#include "bridge/core/protocol/channel_fetch.hpp"

namespace corvane::bridge {

void ChannelGroup::on_page_load(
    const std::string& webview_label, host::PageLoadEvent event, const std::string&)
{
    if (event == host::PageLoadEvent::Started)
        m_queue->drop_webview(webview_label);
}

void ChannelGroup::fetch(ChannelGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<BridgeResponse> {
        return fetch_channel_data(*group.m_queue, call.headers,
            ChannelDataOwner::for_page(std::move(call.webview_label), call.url));
    });
}

} // namespace corvane::bridge
