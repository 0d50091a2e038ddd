/*
 * Connects page listeners, shell listeners and the pages' scripts. Ids for both sorts of listener
 * come from one counter, and each page listener is stamped with its web view's document number
 * when it registers. An emit runs the shell's listeners first and then sends scripts through the
 * sink. The document numbers have a mutex of their own, apart from the record's lock.
 */
#include "bridge/core/events/event_hub.hpp"

#include "bridge/core/events/event_name.hpp"
#include "bridge/core/events/event_scripts.hpp"

#include <glib.h>

namespace corvane::bridge {

std::uint64_t EventHub::document_of(std::string_view webview_label) const
{
    std::lock_guard lock(m_documents_mutex);
    auto found = m_documents.find(webview_label);
    return found == m_documents.end() ? 0 : found->second;
}

// The first call stores 1, which differs from the 0 that document_of gives an unknown label, so
// listeners stamped before it stop matching.
void EventHub::begin_document(std::string_view webview_label)
{
    std::lock_guard lock(m_documents_mutex);
    auto found = m_documents.find(webview_label);
    if (found == m_documents.end())
        m_documents.emplace(std::string(webview_label), 1);
    else
        ++found->second;
}

std::uint32_t EventHub::listen(
    std::string webview_label, std::string event, EventTarget target, std::uint32_t handler_id)
{
    const std::uint32_t id = m_ids.next();
    // Read before the label is moved into the listener below. The documents mutex is released
    // again before the record's lock is taken.
    const std::uint64_t document = document_of(webview_label);
    // The page learns of its listener under the record's lock, so no emit that finds the listener
    // reaches the page before the listener's own registration does.
    m_pages.add(PageListener { std::move(webview_label), std::move(event), std::move(target), id, document },
        [&](const PageListener& listener) {
            m_sink(listener.webview_label, listen_script(listener, handler_id));
        });
    return id;
}

void EventHub::unlisten(std::string_view event, std::uint32_t id)
{
    // The result of remove is dropped, so an unknown name or id passes silently.
    m_pages.remove(event, id);
}

void EventHub::emit(std::string_view event, const EventAudience& audience, std::string_view payload)
{
    if (!is_event_name(event)) {
        g_warning("dropped an event whose name is not an event name");
        return;
    }
    m_shell.emit(event, audience, payload);
    // The sink runs while the record's lock is held, so it must not wait for a thread that needs
    // the record.
    m_pages.dispatch(event, audience, [&](const ListenerRecord::Delivery& delivery) {
        m_sink(delivery.webview_label, dispatch_script(event, payload, delivery.ids));
    });
}

bool EventHub::page_listens_to_window(
    std::string_view event, std::string_view label, const WebviewPresent& present) const
{
    // This takes the documents mutex inside the record's lock. Code that holds the documents mutex
    // must therefore not call into the record, or the two could deadlock.
    return m_pages.any_of(event, [&](const PageListener& listener) {
        const EventTarget::Kind kind = listener.target.kind;
        return (kind == EventTarget::Kind::Window || kind == EventTarget::Kind::WebviewWindow)
            && listener.target.label == label && listener.document == document_of(listener.webview_label)
            && present(listener.webview_label);
    });
}

std::uint32_t EventHub::listen_shell(std::string event, EventTarget target, ShellEventHandler handler)
{
    const std::uint32_t id = m_ids.next();
    m_shell.add(id, std::move(event), std::move(target), std::move(handler));
    return id;
}

bool EventHub::unlisten_shell(std::uint32_t id)
{
    return m_shell.remove(id);
}

} // namespace corvane::bridge
