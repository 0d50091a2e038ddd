/*
 * Two label-keyed maps behind one mutex hold the shell's windows and web views, so they can be
 * searched and changed from different threads. Lookups and snapshots hand out shared pointers,
 * which keep a record alive even if another thread removes its entry meanwhile. The remove methods
 * only take the record out of its map and return it. forget_webview goes further and also updates
 * the window and the loop's table, which is why it is bound to the UI thread.
 */
#include "host/shell_manager.hpp"

#include "host/loop/ui_thread.hpp"
#include "host/web/host_webview.hpp"
#include "host/window/host_window.hpp"

namespace corvane::host {

ShellManager::ShellManager(
    std::shared_ptr<const context::ShellContext> shell_context, LoopProxy loop, GtkApplication* application)
    : m_shell_context(std::move(shell_context))
    , m_loop(std::move(loop))
    , m_application(application)
{
}

Result<void> ShellManager::add_window(std::shared_ptr<HostWindow> window, std::string label)
{
    std::lock_guard lock(m_registry_mutex);
    // Checked under the same lock as the insertion, so of two threads adding "main" exactly one
    // succeeds. emplace alone would keep the old entry without reporting it.
    if (m_windows.contains(label))
        return Error("a window with label `" + label + "` already exists");
    m_windows.emplace(std::move(label), std::move(window));
    return {};
}

Result<void> ShellManager::add_webview(std::shared_ptr<HostWebView> webview, std::string label)
{
    std::lock_guard lock(m_registry_mutex);
    if (m_webviews.contains(label))
        return Error("a webview with label `" + label + "` already exists");
    m_webviews.emplace(std::move(label), std::move(webview));
    return {};
}

namespace {
// Callers hold m_registry_mutex. The maps' std::less<> lets a string_view be looked up without
// building a string.
template <typename Map> auto find_in(const Map& map, std::string_view label) -> typename Map::mapped_type
{
    auto found = map.find(label);
    return found == map.end() ? nullptr : found->second;
}

template <typename Map> auto take_from(Map& map, std::string_view label) -> typename Map::mapped_type
{
    auto found = map.find(label);
    if (found == map.end())
        return nullptr;
    // Moved out first, because erase destroys the node that holds the pointer.
    auto value = std::move(found->second);
    map.erase(found);
    return value;
}

template <typename Map> auto values_of(const Map& map)
{
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& [label, value] : map)
        values.push_back(value);
    return values;
}
} // namespace

std::shared_ptr<HostWindow> ShellManager::find_window(std::string_view label) const
{
    std::lock_guard lock(m_registry_mutex);
    return find_in(m_windows, label);
}

std::shared_ptr<HostWebView> ShellManager::find_webview(std::string_view label) const
{
    std::lock_guard lock(m_registry_mutex);
    return find_in(m_webviews, label);
}

bool ShellManager::has_window(std::string_view label) const
{
    // The lock is released before the answer is used, so it may already be out of date;
    // add_window's result is what settles whether a label was free.
    return find_window(label) != nullptr;
}

bool ShellManager::has_webview(std::string_view label) const
{
    return find_webview(label) != nullptr;
}

std::shared_ptr<HostWindow> ShellManager::remove_window(std::string_view label)
{
    std::lock_guard lock(m_registry_mutex);
    return take_from(m_windows, label);
}

std::shared_ptr<HostWebView> ShellManager::remove_webview(std::string_view label)
{
    std::lock_guard lock(m_registry_mutex);
    return take_from(m_webviews, label);
}

void ShellManager::forget_webview(const HostWebView& webview)
{
    assert_ui_thread("forgetting a web view");
    std::shared_ptr<HostWindow> window;
    {
        std::lock_guard lock(m_registry_mutex);
        auto found = m_webviews.find(webview.label());
        // The label may by now belong to a newer web view, whose entry has to stay; hence the
        // pointer comparison.
        if (found != m_webviews.end() && found->second.get() == &webview)
            m_webviews.erase(found);
        window = find_in(m_windows, webview.window_label());
    }
    // Called after the lock's scope ends: the mutex is not recursive, so a call from there back
    // into the registry would deadlock.
    if (window)
        window->remove_web_view(webview);
    if (auto* entry = m_window_registry.find_by_label(webview.window_label()))
        std::erase(entry->webview_labels, webview.label());
}

std::vector<std::shared_ptr<HostWindow>> ShellManager::windows() const
{
    std::lock_guard lock(m_registry_mutex);
    return values_of(m_windows);
}

std::vector<std::shared_ptr<HostWebView>> ShellManager::webviews() const
{
    std::lock_guard lock(m_registry_mutex);
    return values_of(m_webviews);
}

} // namespace corvane::host
