/*
 * Completes the pending scheme request by consuming its responder, either with the converted
 * result or through an explicit leave_unanswered.
 */
#include "bridge/transport/scheme_answer_sink.hpp"

#include "bridge/core/protocol/scheme_answer.hpp"

namespace corvane::bridge {

void SchemeAnswerSink::deliver(BridgeResponse response)
{
    std::move(m_responder).respond(scheme_answer(std::move(response)));
}

void SchemeAnswerSink::leave_unanswered()
{
    std::move(m_responder).leave_unanswered();
}

} // namespace corvane::bridge
