/*
 * Connects web views to the command groups over two routes, the ipc scheme and the script message
 * channel. attach installs hooks for both; each handler finds the web view by label, parses the
 * input and passes it to the shared request processor with a sink that answers over the same
 * route. The processor then hands the command to the group registry. The two routes differ in
 * failure: a scheme request gets an HTTP error, while a channel message is dropped or logged to
 * the page's console.
 */
#include "bridge/transport/bridge_endpoint.hpp"

#include "bridge/core/protocol/channel_message.hpp"
#include "bridge/core/protocol/json_text.hpp"
#include "bridge/core/protocol/scheme_answer.hpp"
#include "bridge/core/protocol/scheme_request_parser.hpp"
#include "bridge/transport/channel_answer_sink.hpp"
#include "bridge/transport/scheme_answer_sink.hpp"
#include "context/config/shell_context.hpp"
#include "host/web/host_webview.hpp"

namespace corvane::bridge {

// Members are initialised in declaration order, which matters here: m_scripts reads key.text()
// before m_processor takes the key by move, and both read the configuration through the already
// built m_handle.
BridgeEndpoint::BridgeEndpoint(host::ShellHandle handle, InvokeKey key,
    std::shared_ptr<const CommandGroupRegistry> groups, std::shared_ptr<ChannelDataQueue> queue)
    : m_handle(std::move(handle))
    , m_groups(std::move(groups))
    , m_queue(std::move(queue))
    , m_scripts(BridgeScriptSettings {
          key.text(), "linux", m_handle.shell_context().config.app_settings.security.freeze_prototype })
    , m_processor(std::move(key), m_handle.shell_context().authority,
          LocalOrigins(m_handle.shell_context().config.front_end, {}),
          [groups = m_groups](std::string_view group, CommandCall call, CommandResponder responder) {
              groups->dispatch(group, std::move(call), std::move(responder));
          })
{
}

void BridgeEndpoint::attach(host::WebviewHooks& hooks, std::string_view window_label,
    std::string_view webview_label, SchemeWord scheme_word) const
{
    for (std::string& script :
        m_scripts.for_webview(window_label, webview_label, scheme_word, m_groups->page_scripts()))
        hooks.init_scripts.push_back(host::InitScript { std::move(script), host::FrameScope::MainFrame });

    // The hooks hold only a weak reference, so they do not keep the endpoint alive. The endpoint
    // must be owned by a shared_ptr before attach is called; otherwise this pointer is empty and
    // every scheme request is answered with 500.
    std::weak_ptr<const BridgeEndpoint> weak = weak_from_this();
    hooks.schemes.push_back(host::CustomScheme { host::k_ipc_scheme,
        [weak](const std::string& label, context::SchemeRequest request, host::SchemeResponder responder) {
            if (auto endpoint = weak.lock())
                endpoint->handle_scheme_request(label, std::move(request), std::move(responder));
            else
                std::move(responder).respond(scheme_failure(500, "failed to acquire webview reference"));
        } });
    // Assigned rather than appended, so it replaces a message handler set earlier, unlike the
    // scripts and schemes above.
    hooks.on_script_message
        = [weak](const std::string& label, const std::string& uri, const std::string& message) {
              if (auto endpoint = weak.lock())
                  endpoint->handle_channel_message(label, uri, message);
          };
}

void BridgeEndpoint::handle_scheme_request(
    const std::string& webview_label, context::SchemeRequest request, host::SchemeResponder responder) const
{
    if (request.method == "OPTIONS") {
        std::move(responder).respond(scheme_options_answer());
        return;
    }
    if (request.method != "POST") {
        std::move(responder).respond(scheme_failure(405, "only POST and OPTIONS are allowed"));
        return;
    }
    auto webview = m_handle.manager().find_webview(webview_label);
    if (!webview) {
        std::move(responder).respond(scheme_failure(500, "failed to acquire webview reference"));
        return;
    }
    // The responder is still held here, so a parse failure can be answered directly; after the
    // sink takes it, the answer is left to the command.
    auto parsed = parse_scheme_request(std::move(request));
    if (!parsed) {
        std::move(responder).respond(scheme_failure(500, parsed.error().message));
        return;
    }
    m_processor.process(std::move(*parsed), RequestSource { webview->window_label(), webview_label },
        CommandResponder(std::make_unique<SchemeAnswerSink>(std::move(responder))));
}

void BridgeEndpoint::handle_channel_message(
    const std::string& webview_label, const std::string& page_url, const std::string& message) const
{
    auto webview = m_handle.manager().find_webview(webview_label);
    if (!webview)
        return;
    auto parsed = parse_channel_message(message, page_url);
    if (!parsed) {
        // Without a parsed request there are no callback ids to answer to, so the error goes to
        // the console, quoted by json_string to form a valid script literal.
        webview->evaluate_script("console.error(" + json_string(parsed.error().message) + ")");
        return;
    }
    BridgeRequest& request = parsed->request;
    // The callback ids, and the url used for the owner below, must be read before the request is
    // moved into the processor. The last value is false for the k_channel_fetch_key command and
    // when custom_protocol_ipc_blocked is set.
    ChannelReply reply { request.callback, request.error,
        request.cmd != k_channel_fetch_key && !parsed->custom_protocol_ipc_blocked };
    auto sink = std::make_unique<ChannelAnswerSink>(
        webview, reply, m_queue, ChannelDataOwner::for_page(webview_label, request.url));
    m_processor.process(std::move(request), RequestSource { webview->window_label(), webview_label },
        CommandResponder(std::move(sink)));
}

} // namespace corvane::bridge
