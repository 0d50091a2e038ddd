#pragma once

#include "bridge/command_group_registry.hpp"
#include "bridge/core/processor/request_processor.hpp"
#include "bridge/core/protocol/channel_data_queue.hpp"
#include "bridge/core/protocol/invoke_key.hpp"
#include "bridge/core/scripts/bridge_scripts.hpp"
#include "host/shell_manager.hpp"
#include "host/web/webview_hooks.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace corvane::bridge {

// The shell's end of the page bridge: the rendered bridge scripts, the ipc scheme handler, the
// ipc message-channel handler and the request processor behind both. Made once at start-up.
class BridgeEndpoint : public std::enable_shared_from_this<BridgeEndpoint> {
public:
    BridgeEndpoint(host::ShellHandle handle, InvokeKey key,
        std::shared_ptr<const CommandGroupRegistry> groups, std::shared_ptr<ChannelDataQueue> queue);

    // Gives a web view the bridge: its scripts (after the window.ipc script, in order, then the
    // command groups' own), the ipc scheme (after those already listed) and the message channel.
    void attach(host::WebviewHooks& hooks, std::string_view window_label, std::string_view webview_label,
        SchemeWord scheme_word) const;

    // One request of the ipc scheme: OPTIONS, POST or 405. UI thread; answered from any thread.
    void handle_scheme_request(const std::string& webview_label, context::SchemeRequest request,
        host::SchemeResponder responder) const;
    // One message of the ipc channel. UI thread; the answer is a script evaluated in the page.
    void handle_channel_message(
        const std::string& webview_label, const std::string& page_url, const std::string& message) const;

private:
    host::ShellHandle m_handle;
    std::shared_ptr<const CommandGroupRegistry> m_groups;
    std::shared_ptr<ChannelDataQueue> m_queue;
    BridgeScripts m_scripts;
    RequestProcessor m_processor;
};

} // namespace corvane::bridge
