#include "host/web/host_webview.hpp"

#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/loop/ui_thread.hpp"

namespace corvane::host {

void HostWebView::set_widget(WebKitWebView* widget)
{
    m_widget = UiObjectPtr<WebKitWebView>::retain(widget);
    if (!widget)
        return;
    // Connected to the widget, so it goes with it; the record is only observed.
    g_signal_connect_data(
        widget, "destroy", G_CALLBACK(guarded<on_widget_destroyed>),
        new std::weak_ptr<HostWebView>(weak_from_this()),
        [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<HostWebView>*>(data); },
        GConnectFlags {});
}

void HostWebView::on_widget_destroyed(GtkWidget* widget, gpointer data)
{
    auto record = static_cast<std::weak_ptr<HostWebView>*>(data)->lock();
    // After set_widget has put another widget in place, the old one's "destroy" must not clear the
    // new one.
    if (!record || record->m_widget.get() != WEBKIT_WEB_VIEW(widget))
        return;
    record->m_widget.reset();
    std::lock_guard lock(record->m_pending_mutex);
    record->m_pending_scripts.reset();
}

bool HostWebView::evaluate_script(std::string script)
{
    if (!is_ui_thread()) {
        // True here means only that the script was posted; a full queue found later goes
        // unreported. The weak pointer keeps a waiting task from prolonging the record's life.
        return ui::run_in_loop_order(m_loop, [weak = weak_from_this(), script = std::move(script)]() mutable {
            if (auto self = weak.lock())
                self->evaluate_script(std::move(script));
        });
    }
    {
        std::lock_guard lock(m_pending_mutex);
        if (m_pending_scripts) {
            if (m_pending_scripts->size() >= k_pending_script_limit)
                return false;
            m_pending_scripts->push_back(std::move(script));
            return true;
        }
    }
    run_now(script);
    return true;
}

void HostWebView::flush_pending_scripts()
{
    std::optional<std::vector<std::string>> pending;
    {
        std::lock_guard lock(m_pending_mutex);
        // The swap leaves no value behind, so a second flush returns early and later scripts skip
        // the queue. The scripts then run in the order they were queued, outside the lock.
        pending.swap(m_pending_scripts);
    }
    if (!pending)
        return;
    for (const auto& script : *pending)
        run_now(script);
}

void HostWebView::ask_to_close()
{
    m_close_asked = true;
    // A page without a running web process agrees at once, from inside this call.
    if (WebKitWebView* widget = m_widget.get())
        webkit_web_view_try_close(widget);
}

void HostWebView::run_now(const std::string& script)
{
    WebKitWebView* widget = m_widget.get();
    if (!widget)
        return;
    // Main frame, no completion handling: the outcome of the script is not the caller's business.
    // (evaluate_javascript replaces the deprecated run_javascript with the same behaviour.)
    webkit_web_view_evaluate_javascript(widget, script.data(), static_cast<gssize>(script.size()), nullptr,
        nullptr, nullptr, nullptr, nullptr);
}

} // namespace corvane::host
