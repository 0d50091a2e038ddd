#pragma once

#include "bridge/core/command/command_responder.hpp"
#include "bridge/core/protocol/channel_delivery.hpp"
#include "host/web/host_webview.hpp"

#include <memory>

namespace corvane::bridge {

// Answers a command that came over the ipc message channel: the result becomes a script (inline,
// or a fetch of the parked result) evaluated in the web view, which marshals it to the UI thread.
// The script is rendered on the thread the command finished on.
class ChannelAnswerSink final : public ResponseSink {
public:
    ChannelAnswerSink(std::weak_ptr<host::HostWebView> webview, ChannelReply reply,
        std::shared_ptr<ChannelDataQueue> queue, ChannelDataOwner owner)
        : m_webview(std::move(webview))
        , m_reply(reply)
        , m_queue(std::move(queue))
        , m_owner(std::move(owner))
    {
    }

    void deliver(BridgeResponse response) override;

private:
    std::weak_ptr<host::HostWebView> m_webview;
    ChannelReply m_reply;
    std::shared_ptr<ChannelDataQueue> m_queue;
    ChannelDataOwner m_owner;
};

} // namespace corvane::bridge
