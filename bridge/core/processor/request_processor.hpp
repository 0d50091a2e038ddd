#pragma once

#include "bridge/core/command/command_call.hpp"
#include "bridge/core/command/command_responder.hpp"
#include "bridge/core/processor/local_origins.hpp"
#include "bridge/core/protocol/bridge_request.hpp"
#include "bridge/core/protocol/invoke_key.hpp"
#include "context/permissions/command_authority.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace corvane::bridge {

// The web view a request came from and the window it is in.
struct RequestSource {
    std::string window_label;
    std::string webview_label;
};

// Hands a group command to the group of that name (which answers "plugin <group> not found" or
// "Command <command> not found" itself when it cannot run it).
using GroupDispatch
    = std::function<void(std::string_view group, CommandCall call, CommandResponder responder)>;

// Decides what becomes of a command request, the same for both transports: the page's origin is
// classified, the invoke key checked, the permission table asked, and the command handed to its
// group or refused. Every refusal is an error whose value is the message as a JSON string.
class RequestProcessor {
public:
    // `authority` must outlive the processor.
    RequestProcessor(InvokeKey key, const context::CommandAuthority& authority, LocalOrigins origins,
        GroupDispatch dispatch);

    // Answers `responder` once, now or later from the command's thread, except for a request with
    // a wrong invoke key: that one is dropped on purpose, with one line on standard error, and its
    // responder is left unanswered so the page learns nothing.
    void process(BridgeRequest request, const RequestSource& source, CommandResponder responder) const;

private:
    InvokeKey m_key;
    const context::CommandAuthority& m_authority;
    LocalOrigins m_origins;
    GroupDispatch m_dispatch;
};

} // namespace corvane::bridge
