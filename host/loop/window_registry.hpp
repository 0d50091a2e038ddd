#pragma once

#include "context/support/glib_ptr.hpp"
#include "host/loop/loop_event.hpp"

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// Called with every event of its window; for a close request `veto` may be set to ask that the
// window stay open (granted as for a page's hold: not twice in a row).
using WindowListener = std::function<void(const WindowEventKind& kind, bool* veto)>;

// The event loop's table of open windows, keyed by the shell's window number, with a second
// table from native (GtkApplicationWindow) ids. Only the UI thread reads or changes it.
class WindowRegistry {
public:
    struct Entry {
        std::uint32_t id = 0;
        std::string label;
        context::GObjectPtr<GtkWindow> native; // absent once the window is being closed
        std::uint32_t native_id = 0;
        std::vector<std::string> webview_labels;
        std::vector<WindowListener> listeners;
    };

    Entry& add(std::uint32_t id, std::string label, GtkWindow* native, std::uint32_t native_id);
    Entry* find(std::uint32_t id);
    Entry* find_by_native(std::uint32_t native_id);
    Entry* find_by_label(std::string_view label);
    void remove(std::uint32_t id);
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    // The windows' numbers, in the order they were added.
    std::vector<std::uint32_t> ids() const;

private:
    std::map<std::uint32_t, Entry> m_entries;
    std::map<std::uint32_t, std::uint32_t> m_native_to_id;
};

} // namespace corvane::host
