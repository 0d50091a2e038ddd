#include "bridge/core/events/event_audience.hpp"

#include <algorithm>
#include <array>

namespace corvane::bridge {

namespace {

using Kind = EventTarget::Kind;

constexpr unsigned bit(Kind kind)
{
    return 1u << static_cast<unsigned>(kind);
}

constexpr unsigned k_every_kind = bit(Kind::Any) | bit(Kind::App) | bit(Kind::AnyLabel) | bit(Kind::Window)
    | bit(Kind::Webview) | bit(Kind::WebviewWindow);

// For each sending kind, the listener kinds it reaches besides "Any" (labelled kinds only when
// the labels are equal).
struct Reach {
    Kind sending;
    unsigned listeners;
};

constexpr std::array<Reach, 6> k_matching { {
    { Kind::Any, k_every_kind },
    { Kind::App, bit(Kind::App) },
    { Kind::AnyLabel,
        bit(Kind::AnyLabel) | bit(Kind::Window) | bit(Kind::Webview) | bit(Kind::WebviewWindow) },
    { Kind::Window, bit(Kind::AnyLabel) | bit(Kind::Window) },
    { Kind::Webview, bit(Kind::AnyLabel) | bit(Kind::Webview) },
    { Kind::WebviewWindow, bit(Kind::AnyLabel) | bit(Kind::WebviewWindow) },
} };

// The window events: the window's own listeners, not those of its label in general.
constexpr unsigned k_window_event_listeners = bit(Kind::Window) | bit(Kind::WebviewWindow);

unsigned reached_kinds(Kind sending)
{
    return std::find_if(k_matching.begin(), k_matching.end(), [sending](const Reach& row) {
        return row.sending == sending;
    })->listeners;
}

} // namespace

bool EventAudience::reaches(const EventTarget& listener) const
{
    if (listener.kind == Kind::Any || (m_rule == Rule::Target && m_sending.kind == Kind::Any))
        return true;
    const unsigned kinds = m_rule == Rule::Target ? reached_kinds(m_sending.kind) : k_window_event_listeners;
    if (!(kinds & bit(listener.kind)))
        return false;
    return !EventTarget::is_labelled(listener.kind) || listener.label == m_sending.label;
}

} // namespace corvane::bridge
