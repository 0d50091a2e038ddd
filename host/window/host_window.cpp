#include "host/window/host_window.hpp"

#include "host/web/host_webview.hpp"

namespace corvane::host {

std::vector<std::shared_ptr<HostWebView>> HostWindow::web_views() const
{
    std::lock_guard lock(m_mutex);
    return m_web_views;
}

bool HostWindow::is_single_view() const
{
    std::lock_guard lock(m_mutex);
    for (const auto& webview : m_web_views) {
        if (webview->label() != m_label)
            return false;
    }
    return true;
}

void HostWindow::set_native(GtkWindow* window, GtkBox* content_box, std::uint32_t native_id)
{
    m_gtk_window = context::GObjectPtr<GtkWindow>::retain(window);
    m_content_box = content_box;
    m_native_id = native_id;
}

void HostWindow::add_web_view(std::shared_ptr<HostWebView> webview)
{
    std::lock_guard lock(m_mutex);
    m_web_views.push_back(std::move(webview));
}

WindowSnapshot HostWindow::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_snapshot;
}

void HostWindow::release_native()
{
    m_gtk_window.reset();
    m_content_box = nullptr;
    m_menu_bar = nullptr;
}

} // namespace corvane::host
