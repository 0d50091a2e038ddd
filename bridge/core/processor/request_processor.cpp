#include "bridge/core/processor/request_processor.hpp"

#include "bridge/core/processor/command_key.hpp"
#include "bridge/core/protocol/channel_delivery.hpp"

#include <cstdio>

namespace corvane::bridge {

RequestProcessor::RequestProcessor(
    InvokeKey key, const context::CommandAuthority& authority, LocalOrigins origins, GroupDispatch dispatch)
    : m_key(std::move(key))
    , m_authority(authority)
    , m_origins(std::move(origins))
    , m_dispatch(std::move(dispatch))
{
}

void RequestProcessor::process(
    BridgeRequest request, const RequestSource& source, CommandResponder responder) const
{
    context::RequestOrigin origin = m_origins.classify(request.url);

    if (!m_key.matches(request.invoke_key)) {
        // Neither key goes into the line: the expected one is a secret, the given one may be a guess.
        std::fputs("corvane-ecommerce: dropped a page command request with a wrong invoke key\n", stderr);
        std::move(responder).leave_unanswered();
        return;
    }

    const bool granted = m_authority.allows(request.cmd, source.window_label, source.webview_label, origin);
    const bool has_app_manifest = m_authority.has_app_manifest();

    const CommandKey key = split_command_key(request.cmd);
    const bool gated = key.kind == CommandKey::Kind::Group || !origin.is_local() || has_app_manifest;
    if (gated && !granted && request.cmd != k_channel_fetch_key) {
        std::move(responder).fail("Command " + request.cmd + " not allowed by ACL");
        return;
    }
    // The application registers no commands of its own.
    if (key.kind == CommandKey::Kind::Application) {
        std::move(responder).fail("Command " + request.cmd + " not found");
        return;
    }

    CommandCall call { std::string(key.command), std::move(request.body), std::move(request.headers),
        source.window_label, source.webview_label, std::move(request.url) };
    m_dispatch(key.group, std::move(call), std::move(responder));
}

} // namespace corvane::bridge
