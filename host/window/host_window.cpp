/*
 * Keeps one window's record, split by the thread that may touch it. The native parts carry no lock
 * and are confined to the UI thread, while the web view list and the snapshot are read and changed
 * under `m_mutex`. Readers of those two get copies, so they can go on without the lock.
 */
#include "host/window/host_window.hpp"

#include "host/web/host_webview.hpp"

#include <algorithm>

namespace corvane::host {

GtkBox* HostWindow::content_box() const
{
    assert_ui_thread("reading a window's box");
    return m_content_box;
}

GtkWidget* HostWindow::menu_bar() const
{
    assert_ui_thread("reading a window's menu bar");
    return m_menu_bar;
}

std::uint32_t HostWindow::native_id() const
{
    assert_ui_thread("reading a window's native id");
    return m_native_id;
}

std::vector<std::shared_ptr<HostWebView>> HostWindow::web_views() const
{
    std::lock_guard lock(m_mutex);
    return m_web_views;
}

bool HostWindow::is_single_view() const
{
    std::lock_guard lock(m_mutex);
    // A window without web views also counts, since all_of is true for an empty list.
    return std::ranges::all_of(m_web_views, [&](const auto& webview) { return webview->label() == m_label; });
}

void HostWindow::set_native(GtkWindow* window, GtkBox* content_box, std::uint32_t native_id)
{
    m_gtk_window = UiObjectPtr<GtkWindow>::retain(window);
    m_content_box = content_box;
    m_native_id = native_id;
}

void HostWindow::set_menu_bar(GtkWidget* bar)
{
    assert_ui_thread("setting a window's menu bar");
    m_menu_bar = bar;
}

void HostWindow::release_native()
{
    assert_ui_thread("releasing a window");
    m_gtk_window.reset();
    // The box and the bar are borrowed from the widget tree, so these pointers go together with
    // the window reference; `m_native_id` keeps its value.
    m_content_box = nullptr;
    m_menu_bar = nullptr;
}

void HostWindow::add_web_view(std::shared_ptr<HostWebView> webview)
{
    std::lock_guard lock(m_mutex);
    m_web_views.push_back(std::move(webview));
}

void HostWindow::remove_web_view(const HostWebView& webview)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_web_views, [&](const auto& held) { return held.get() == &webview; });
}

WindowSnapshot HostWindow::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_snapshot;
}

} // namespace corvane::host
