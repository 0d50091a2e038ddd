#pragma once

#include "bridge/core/command/command_responder.hpp"
#include "host/web/scheme_responder.hpp"

namespace corvane::bridge {

// Answers a command that came over the ipc scheme: the result becomes the HTTP answer of the
// pending request; a dropped request stays unanswered through the transport's explicit call.
class SchemeAnswerSink final : public ResponseSink {
public:
    explicit SchemeAnswerSink(host::SchemeResponder responder)
        : m_responder(std::move(responder))
    {
    }

    void deliver(BridgeResponse response) override;
    void leave_unanswered() override;

private:
    host::SchemeResponder m_responder;
};

} // namespace corvane::bridge
