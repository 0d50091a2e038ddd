#pragma once

#include "context/support/glib_ptr.hpp"
#include "host/loop/loop_queue.hpp"

#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// One web view: its WebKitWebView, the window it lives in, and the scripts queued until its
// first page load is committed.
class HostWebView : public std::enable_shared_from_this<HostWebView> {
public:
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
    WebKitWebView* widget() const { return m_widget.get(); }
    void set_widget(WebKitWebView* widget) { m_widget = context::GObjectPtr<WebKitWebView>::retain(widget); }

    // Runs `script` in the main frame: queued until the first load commit, at once afterwards.
    // Callable from any thread (posted to the UI thread); false when it could not be posted.
    bool evaluate_script(std::string script);
    // The first WEBKIT_LOAD_COMMITTED: runs and drops the queue. UI thread only.
    void flush_pending_scripts();

private:
    void run_now(const std::string& script);

    std::string m_label;
    std::string m_window_label;
    std::uint32_t m_id;
    LoopProxy m_loop;
    context::GObjectPtr<WebKitWebView> m_widget;

    std::mutex m_pending_mutex;
    std::optional<std::vector<std::string>> m_pending_scripts { std::in_place };
};

} // namespace corvane::host
