#include "bridge/core/protocol/channel_data_queue.hpp"

#include "context/support/url.hpp"

namespace corvane::bridge {

ChannelDataOwner ChannelDataOwner::for_page(std::string webview_label, std::string_view page_url)
{
    auto url = context::parse_url_remembered(page_url);
    return ChannelDataOwner { std::move(webview_label), url ? url->origin() : std::string(page_url) };
}

} // namespace corvane::bridge
