#include "bridge/groups/event_group.hpp"

#include "bridge/core/command/answer.hpp"
#include "bridge/core/command/command_args.hpp"
#include "bridge/core/events/event_name.hpp"
#include "bridge/core/protocol/json_member_text.hpp"
#include "bridge/core/protocol/json_text.hpp"
#include "bridge/groups/event_group_js.hpp"
#include "bridge/groups/shell_page_event.hpp"
#include "host/web/host_webview.hpp"

namespace corvane::bridge {

namespace {

// The payload's JSON text; an absent payload travels as null. Arguments that came as text give
// the payload as the page wrote it, so an object's members keep their order (a tree would sort
// them).
Result<std::string> payload_text(const CommandArgs& args)
{
    // For the arguments {"payload":{"b":1,"a":2}} this branch yields {"b":1,"a":2}, while the tree
    // branch below would yield {"a":2,"b":1}. A missing member becomes null in both.
    if (const auto* text = std::get_if<PageJsonText>(&args.body()))
        return std::string(top_level_member_text(text->text(), "payload").value_or("null"));
    std::optional<nlohmann::json> payload = CORVANE_TRY(args.optional<nlohmann::json>("payload"));
    return compact_json(payload.value_or(nullptr));
}

EventHub::ScriptSink webview_sink(const host::ShellHandle& handle)
{
    // Weak: the hub must not keep the manager alive.
    return [manager = std::weak_ptr<host::ShellManager>(handle.manager_ptr())](
               const std::string& webview_label, std::string script) {
        auto shell = manager.lock();
        if (!shell)
            return;
        // The web view may have closed since the script was made; the script is then dropped
        // without an error.
        if (auto webview = shell->find_webview(webview_label))
            webview->evaluate_script(std::move(script));
    };
}

} // namespace

std::string_view EventGroup::page_script() const
{
    return k_event_group_js;
}

Result<void> EventGroup::initialize(const host::ShellHandle& handle, const nlohmann::json&)
{
    // A hub given to the constructor is kept, and a second call does not replace the hub and lose
    // its listeners.
    if (!m_hub)
        m_hub = std::make_shared<EventHub>(webview_sink(handle));
    return {};
}

void EventGroup::listen(EventGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        CommandArgs args(call.command, call.body);
        // A missing or malformed argument returns its error from the lambda, before the hub is
        // changed.
        EventName event = CORVANE_TRY(args.required<EventName>("event"));
        EventTarget target = CORVANE_TRY(args.required<EventTarget>("target"));
        std::uint32_t handler = CORVANE_TRY(args.required<std::uint32_t>("handler"));
        return nlohmann::json(
            group.m_hub->listen(call.webview_label, std::move(event.text), std::move(target), handler));
    });
}

void EventGroup::unlisten(EventGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        CommandArgs args(call.command, call.body);
        EventName event = CORVANE_TRY(args.required<EventName>("event"));
        std::uint32_t id = CORVANE_TRY(args.required<std::uint32_t>("eventId"));
        // The page is not told whether a listener with this id existed.
        group.m_hub->unlisten(event.text, id);
        return nlohmann::json(nullptr);
    });
}

void EventGroup::emit(EventGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        CommandArgs args(call.command, call.body);
        EventName event = CORVANE_TRY(args.required<EventName>("event"));
        std::string payload = CORVANE_TRY(payload_text(args));
        group.m_hub->emit(event.text, EventAudience::of(EventTarget::any()), payload);
        return nlohmann::json(nullptr);
    });
}

void EventGroup::emit_to(EventGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        CommandArgs args(call.command, call.body);
        EventTarget target = CORVANE_TRY(args.required<EventTarget>("target"));
        EventName event = CORVANE_TRY(args.required<EventName>("event"));
        std::string payload = CORVANE_TRY(payload_text(args));
        group.m_hub->emit(event.text, EventAudience::of(std::move(target)), payload);
        return nlohmann::json(nullptr);
    });
}

void EventGroup::on_page_load(const std::string& webview_label, host::PageLoadEvent event, const std::string&)
{
    // Without a hub there are no listeners to separate by document, so an early load is ignored.
    if (m_hub && event == host::PageLoadEvent::Started)
        m_hub->begin_document(webview_label);
}

void EventGroup::on_event(const host::ShellHandle& handle, const host::ShellEvent& event)
{
    if (const auto* notice = std::get_if<host::WindowNotice>(&event)) {
        ShellPageEvent page_event = page_event_for(notice->kind);
        // A page that listens for the close request of its window asks to hold it; whether it may
        // is the close procedure's business (it lets the customer close in the end).
        auto present = [&](std::string_view webview) { return handle.manager().has_webview(webview); };
        // A notice without a veto pointer cannot be held. The flag is only set to true here, so a
        // hold asked for elsewhere is not undone. `present` lets the hub leave out listeners whose
        // web view is gone, since their records can outlast it.
        if (notice->veto && std::holds_alternative<host::CloseRequested>(notice->kind)
            && m_hub->page_listens_to_window(shell_events::k_close_requested, notice->label, present))
            *notice->veto = true;
        // Emitted even when the close is held, so the listening page learns of the request.
        m_hub->emit(page_event.name, EventAudience::window(notice->label), compact_json(page_event.payload));
    } else if (const auto* drag = std::get_if<host::WebviewNotice>(&event)) {
        // Drags are sent to the label of the web view's window.
        std::string window_label = drag->label;
        // For web view `side` in window `main` the label becomes `main`; if the web view is
        // already gone, its own label `side` is used.
        if (auto webview = handle.manager().find_webview(drag->label))
            window_label = webview->window_label();
        ShellPageEvent page_event = page_event_for(drag->kind);
        m_hub->emit(page_event.name, EventAudience::of(EventTarget::any_label(std::move(window_label))),
            compact_json(page_event.payload));
    }
}

} // namespace corvane::bridge
