#pragma once

#include "bridge/core/events/event_target.hpp"

#include <string>

namespace corvane::bridge {

// The listeners an emitted event reaches. A page's emit and emit_to address an EventTarget and
// follow the matching table; the shell's window events follow a rule of their own.
class EventAudience {
public:
    // emit (target Any) and emit_to. Besides "Any" listeners, a sending target reaches:
    //   App            -> App
    //   AnyLabel x     -> AnyLabel, Window, Webview, WebviewWindow with label x
    //   Window x       -> AnyLabel, Window with label x
    //   Webview x      -> AnyLabel, Webview with label x
    //   WebviewWindow x -> AnyLabel, WebviewWindow with label x
    static EventAudience of(EventTarget sending) { return EventAudience(Rule::Target, std::move(sending)); }

    // The shell's events of window x: "Any" listeners and Window or WebviewWindow with label x.
    static EventAudience window(std::string label)
    {
        return EventAudience(Rule::WindowEvents, EventTarget::window(std::move(label)));
    }

    bool reaches(const EventTarget& listener) const;

private:
    enum class Rule { Target, WindowEvents };
    EventAudience(Rule rule, EventTarget sending)
        : m_rule(rule)
        , m_sending(std::move(sending))
    {
    }

    Rule m_rule;
    EventTarget m_sending;
};

} // namespace corvane::bridge
