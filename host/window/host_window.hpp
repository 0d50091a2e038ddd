#pragma once

#include "host/loop/ui_object_ptr.hpp"

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace corvane::host {

class HostWebView;

// What the window's own bookkeeping handlers last saw, in GTK's logical pixels.
struct WindowSnapshot {
    int x = 0; // outer position
    int y = 0;
    int width = 0; // size
    int height = 0;
    bool maximized = false;
    bool minimized = false;
    bool fullscreen = false;
    int scale_factor = 1;
    friend bool operator==(const WindowSnapshot&, const WindowSnapshot&) = default;
};

// One top-level shell window: the GtkApplicationWindow, its vertical content box, the optional
// menu bar at the top of the box and its web views.
//
// Any thread may hold the record and read its label and id (fixed at creation), its web view list
// and its snapshot (both behind the record's lock). The native parts belong to the UI thread: only
// it sets, reads or drops them (debug builds assert it), and a record that dies elsewhere hands its
// window reference to the UI thread (UiObjectPtr).
class HostWindow {
public:
    HostWindow(std::string label, std::uint32_t id)
        : m_label(std::move(label))
        , m_id(id)
    {
    }

    const std::string& label() const { return m_label; }
    std::uint32_t id() const { return m_id; }

    // UI thread.
    GtkWindow* gtk_window() const { return m_gtk_window.get(); }
    GtkBox* content_box() const;
    GtkWidget* menu_bar() const;
    std::uint32_t native_id() const;

    std::vector<std::shared_ptr<HostWebView>> web_views() const;
    // True when every web view of the window carries the window's own label.
    bool is_single_view() const;

    // UI thread.
    void set_native(GtkWindow* window, GtkBox* content_box, std::uint32_t native_id);
    void set_menu_bar(GtkWidget* bar);
    // Drops the native window (the window is being closed).
    void release_native();

    void add_web_view(std::shared_ptr<HostWebView> webview);
    // Forgets `webview` (its widget is gone); other web views stay.
    void remove_web_view(const HostWebView& webview);

    // Kept current by the handlers of host/window/window_events; readable from any thread.
    WindowSnapshot snapshot() const;
    template <typename Change> void update_snapshot(Change change)
    {
        std::lock_guard lock(m_mutex);
        change(m_snapshot);
    }

private:
    const std::string m_label;
    const std::uint32_t m_id;

    // UI thread only.
    UiObjectPtr<GtkWindow> m_gtk_window;
    GtkBox* m_content_box = nullptr; // owned by the window's widget tree
    GtkWidget* m_menu_bar = nullptr; // owned by the window's widget tree
    std::uint32_t m_native_id = 0;

    mutable std::mutex m_mutex; // guards the web view list and the snapshot
    std::vector<std::shared_ptr<HostWebView>> m_web_views;
    WindowSnapshot m_snapshot;
};

} // namespace corvane::host
