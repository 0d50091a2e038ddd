/*
 * Passes a command's single answer to its sink. Owning the sink means the answer is still due, so
 * both ways of finishing move it out.
 */
#include "bridge/core/command/command_responder.hpp"

#include "bridge/core/protocol/json_text.hpp"

#include <glib.h>

namespace corvane::bridge {

CommandResponder& CommandResponder::operator=(CommandResponder&& other) noexcept
{
    if (this != &other) {
        // The temporary takes over the current sink, so an unanswered request being overwritten
        // still triggers the destructor's warning.
        CommandResponder dropped(std::move(*this));
        m_sink = std::move(other.m_sink);
    }
    return *this;
}

CommandResponder::~CommandResponder()
{
    // A command that never answers leaves its page's promise pending forever: make it visible.
    if (m_sink)
        g_warning("a page command was dropped without an answer");
}

void CommandResponder::respond(BridgeResponse response) &&
{
    if (!m_sink) {
        g_critical("a page command was answered twice");
        return;
    }
    // Emptying m_sink before delivery makes answered() true already while the sink runs; the sink
    // is destroyed on return.
    std::unique_ptr<ResponseSink> sink = std::move(m_sink);
    sink->deliver(std::move(response));
}

void CommandResponder::leave_unanswered() &&
{
    // Does nothing when the sink has already gone.
    if (std::unique_ptr<ResponseSink> sink = std::move(m_sink))
        sink->leave_unanswered();
}

void CommandResponder::respond_json(const nlohmann::json& value) &&
{
    std::move(*this).respond(BridgeResponse::json(compact_json(value)));
}

void CommandResponder::respond_json(const nlohmann::ordered_json& value) &&
{
    std::move(*this).respond(BridgeResponse::json(compact_json(value)));
}

} // namespace corvane::bridge
