#pragma once

#include "host/loop/loop_queue.hpp"
#include "host/loop/ui_object_ptr.hpp"

#include <webkit2/webkit2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// One web view: its WebKitWebView, the window it lives in, and the scripts queued until its
// first page load is committed.
//
// Any thread may hold the record, read its labels and id (fixed at creation) and evaluate scripts
// (posted to the UI thread). The widget belongs to the UI thread (UiObjectPtr). When the widget is
// destroyed, whatever the cause, the record lets go of it and of its queued scripts.
class HostWebView : public std::enable_shared_from_this<HostWebView> {
public:
    // At most this many scripts wait for a first load commit that may never come; later ones are refused.
    static constexpr std::size_t k_pending_script_limit = 1024;

    HostWebView(std::string label, std::string window_label, std::uint32_t id, LoopProxy loop)
        : m_label(std::move(label))
        , m_window_label(std::move(window_label))
        , m_id(id)
        , m_loop(std::move(loop))
    {
    }

    const std::string& label() const { return m_label; }
    const std::string& window_label() const { return m_window_label; }
    std::uint32_t id() const { return m_id; }

    // UI thread. The record follows the widget's "destroy": it then drops the widget.
    WebKitWebView* widget() const { return m_widget.get(); }
    void set_widget(WebKitWebView* widget);

    // Runs `script` in the main frame: queued until the first load commit, at once afterwards.
    // Callable from any thread (posted to the UI thread). False when it could not be posted or the
    // queue is full; a web view whose widget is gone takes the script and does nothing with it.
    bool evaluate_script(std::string script);
    // The first WEBKIT_LOAD_COMMITTED: runs and drops the queue. UI thread only.
    void flush_pending_scripts();

    // The window is to close: the page's beforeunload handlers run first and may have WebKit ask
    // the customer whether to leave (webkit_web_view_try_close). The page's answer comes as
    // "close" when it agrees, which from then on closes the window rather than only the web view.
    // UI thread only.
    void ask_to_close();
    bool close_asked() const { return m_close_asked; }

private:
    void run_now(const std::string& script);
    static void on_widget_destroyed(GtkWidget* widget, gpointer record);

    const std::string m_label;
    const std::string m_window_label;
    const std::uint32_t m_id;
    const LoopProxy m_loop;
    UiObjectPtr<WebKitWebView> m_widget; // UI thread only
    bool m_close_asked = false; // UI thread only

    std::mutex m_pending_mutex;
    std::optional<std::vector<std::string>> m_pending_scripts { std::in_place };
};

} // namespace corvane::host
