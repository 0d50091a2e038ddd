#pragma once

#include "bridge/core/protocol/bridge_response.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

namespace corvane::bridge {

// Where a command's answer goes: the transport that carried the request.
class ResponseSink {
public:
    virtual ~ResponseSink() = default;
    virtual void deliver(BridgeResponse response) = 0;
    // The request is dropped on purpose and must stay unanswered (a transport that would end a
    // forgotten request on its own is told so here).
    virtual void leave_unanswered() { }
};

// Answers one command, once, from whichever thread the command finishes on. Move-only: a second
// answer cannot be written, and one that is never given is reported when the responder goes.
class CommandResponder {
public:
    explicit CommandResponder(std::unique_ptr<ResponseSink> sink)
        : m_sink(std::move(sink))
    {
    }
    // Wraps a callable taking a BridgeResponse (it may be move-only).
    template <typename Deliver> static CommandResponder from(Deliver deliver);

    CommandResponder(CommandResponder&&) noexcept = default;
    CommandResponder& operator=(CommandResponder&&) noexcept;
    CommandResponder(const CommandResponder&) = delete;
    CommandResponder& operator=(const CommandResponder&) = delete;
    ~CommandResponder();

    void respond(BridgeResponse response) &&;
    // A JSON result: `value` written as compact text.
    void respond_json(const nlohmann::json& value) &&;
    void respond_json(const nlohmann::ordered_json& value) &&;
    void respond_null() && { std::move(*this).respond(BridgeResponse::json("null")); }
    // An error whose value is `message` as a JSON string.
    void fail(std::string_view message) &&
    {
        std::move(*this).respond(BridgeResponse::error_message(message));
    }

    // Never answers, deliberately: the page's request stays pending. Only for a request the page
    // must learn nothing about (a wrong invoke key).
    void leave_unanswered() &&;

    bool answered() const { return !m_sink; }

private:
    template <typename Deliver> class CallableSink final : public ResponseSink {
    public:
        explicit CallableSink(Deliver deliver)
            : m_deliver(std::move(deliver))
        {
        }
        void deliver(BridgeResponse response) override { m_deliver(std::move(response)); }

    private:
        Deliver m_deliver;
    };

    std::unique_ptr<ResponseSink> m_sink;
};

template <typename Deliver> CommandResponder CommandResponder::from(Deliver deliver)
{
    return CommandResponder(std::make_unique<CallableSink<Deliver>>(std::move(deliver)));
}

} // namespace corvane::bridge
