#pragma once

#include "bridge/core/events/event_audience.hpp"
#include "bridge/core/events/listener_ids.hpp"
#include "bridge/core/events/listener_record.hpp"
#include "bridge/core/events/shell_listeners.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace corvane::bridge {

// The shell side of page events: the record of page listeners, the shell's own listeners, and
// the scripts that keep pages in step with both. Thread-safe; scripts go out through the sink.
class EventHub {
public:
    // Evaluates `script` in the web view labelled `webview_label`; callable from any thread.
    using ScriptSink = std::function<void(const std::string& webview_label, std::string script)>;

    explicit EventHub(ScriptSink sink, ListenerIds& ids = listener_ids())
        : m_sink(std::move(sink))
        , m_ids(ids)
    {
    }

    // A page listener: registers it in the page (the listen script) and with the shell, and
    // returns its id. `event` must be a checked event name. The listener belongs to the web view's
    // current document.
    std::uint32_t listen(
        std::string webview_label, std::string event, EventTarget target, std::uint32_t handler_id);

    // A new document has been committed in the web view: the listeners of its earlier documents
    // stay in the record (a page's reload does not remove them), but no longer speak for the page.
    void begin_document(std::string_view webview_label);

    // Forgets the page listener with that event name and id (the page removes its own callback).
    void unlisten(std::string_view event, std::uint32_t id);

    // Sends an event to the shell's listeners and to every web view with page listeners it
    // reaches, one dispatch script per web view. `payload` is JSON text. A name that is not an
    // event name is dropped: it could not be written into a page script safely.
    void emit(std::string_view event, const EventAudience& audience, std::string_view payload);

    // Tells whether the web view of that label is still there.
    using WebviewPresent = std::function<bool(std::string_view webview_label)>;

    // Whether a page listens for `event` of the window `label` itself (target "Window" or
    // "WebviewWindow" with that label) from the document it shows now: such a listener may hold
    // the window's close. A listener whose document is gone (a later one committed, or the web view
    // itself went, as `present` tells) does not count.
    bool page_listens_to_window(
        std::string_view event, std::string_view label, const WebviewPresent& present) const;

    // The shell's own listeners; their ids come from the same counter as the pages'.
    std::uint32_t listen_shell(std::string event, EventTarget target, ShellEventHandler handler);
    bool unlisten_shell(std::uint32_t id);

    const ListenerRecord& page_listeners() const { return m_pages; }

private:
    std::uint64_t document_of(std::string_view webview_label) const;

    ScriptSink m_sink;
    ListenerIds& m_ids;
    ListenerRecord m_pages;
    ShellListeners m_shell;
    mutable std::mutex m_documents_mutex;
    // Page loads committed per web view; a web view not in the map shows its first document.
    std::map<std::string, std::uint64_t, std::less<>> m_documents;
};

} // namespace corvane::bridge
