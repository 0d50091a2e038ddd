#include "host/web/host_webview.hpp"

#include "host/loop/ui_thread.hpp"

namespace corvane::host {

bool HostWebView::evaluate_script(std::string script)
{
    if (!is_ui_thread()) {
        return m_loop.run_on_ui([weak = weak_from_this(), script = std::move(script)]() mutable {
            if (auto self = weak.lock())
                self->evaluate_script(std::move(script));
        });
    }
    {
        std::lock_guard lock(m_pending_mutex);
        if (m_pending_scripts) {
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
        pending.swap(m_pending_scripts);
    }
    if (!pending)
        return;
    for (const auto& script : *pending)
        run_now(script);
}

void HostWebView::run_now(const std::string& script)
{
    if (!m_widget)
        return;
    // Main frame, no completion handling: the outcome of the script is not the caller's business.
    // (evaluate_javascript replaces the deprecated run_javascript with the same behaviour.)
    webkit_web_view_evaluate_javascript(m_widget.get(), script.data(), static_cast<gssize>(script.size()),
        nullptr, nullptr, nullptr, nullptr, nullptr);
}

} // namespace corvane::host
