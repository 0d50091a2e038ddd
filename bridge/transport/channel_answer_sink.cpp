#include "bridge/transport/channel_answer_sink.hpp"

namespace corvane::bridge {

void ChannelAnswerSink::deliver(BridgeResponse response)
{
    auto webview = m_webview.lock();
    if (!webview)
        return; // the page is gone; nothing is parked for nobody
    webview->evaluate_script(
        channel_answer_script(std::move(response), m_reply, *m_queue, std::move(m_owner)));
}

} // namespace corvane::bridge
