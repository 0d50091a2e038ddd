#pragma once

#include "bridge/core/command/command_table.hpp"
#include "bridge/core/events/event_hub.hpp"
#include "bridge/groups/table_group.hpp"

#include <memory>
#include <optional>

namespace corvane::bridge {

// "plugin:event|…": pages listen to, stop listening to and send named events. The group also
// carries the shell's own events to pages: its window events (with the close hold of a page that
// listens for "shell://close-requested" on the window) and the file drags over a web view.
class EventGroup final : public TableGroup<EventGroup> {
public:
    // Without a hub, the group makes one at initialisation whose scripts go to the shell's web
    // views.
    explicit EventGroup(std::shared_ptr<EventHub> hub = nullptr)
        : m_hub(std::move(hub))
    {
    }

    std::string_view name() const override { return "event"; }
    std::string_view page_script() const override;
    Result<void> initialize(const host::ShellHandle&, const nlohmann::json& settings) override;
    void on_event(const host::ShellHandle&, const host::ShellEvent&) override;
    // A committed page load starts a new document in the web view, whose listeners are its own.
    void on_page_load(const std::string& webview_label, host::PageLoadEvent, const std::string& uri) override;

    // listen { event, target, handler } -> the listener id
    static void listen(EventGroup&, CommandCall, CommandResponder);
    // unlisten { event, eventId } -> null
    static void unlisten(EventGroup&, CommandCall, CommandResponder);
    // emit { event, payload? } -> null. Reads its arguments' text: the payload goes on as written.
    static void emit(EventGroup&, CommandCall, CommandResponder);
    // emit_to { target, event, payload? } -> null, like emit.
    static void emit_to(EventGroup&, CommandCall, CommandResponder);

    static constexpr CommandTable<EventGroup, 4> k_commands { {
        { "listen", &EventGroup::listen },
        { "unlisten", &EventGroup::unlisten },
        { "emit", &EventGroup::emit, ArgumentForm::Text },
        { "emit_to", &EventGroup::emit_to, ArgumentForm::Text },
    } };

private:
    std::shared_ptr<EventHub> m_hub;
};

} // namespace corvane::bridge
