#pragma once

#include "context/support/result.hpp"
#include "host/loop/loop_queue.hpp"
#include "host/loop/window_registry.hpp"
#include "host/menu/menu_registry.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _GtkApplication GtkApplication;

namespace corvane::context {
struct ShellContext;
}

namespace corvane::host {

class HostWindow;
class HostWebView;

// The running shell's shared state: the read-only ShellContext, the registries of windows, web views
// and menus and the way to the event loop. What the command groups share among themselves is handed
// to them when they are built (bridge/page_state.hpp), not kept here.
class ShellManager {
public:
    ShellManager(std::shared_ptr<const context::ShellContext> shell_context, LoopProxy loop,
        GtkApplication* application);

    const context::ShellContext& shell_context() const { return *m_shell_context; }
    const std::shared_ptr<const context::ShellContext>& shell_context_ptr() const { return m_shell_context; }
    const LoopProxy& loop() const { return m_loop; }
    GtkApplication* application() const { return m_application; }

    // Windows and web views by label. Adding fails when the label is taken.
    Result<void> add_window(std::shared_ptr<HostWindow> window, std::string label);
    Result<void> add_webview(std::shared_ptr<HostWebView> webview, std::string label);
    std::shared_ptr<HostWindow> find_window(std::string_view label) const;
    std::shared_ptr<HostWebView> find_webview(std::string_view label) const;
    bool has_window(std::string_view label) const;
    bool has_webview(std::string_view label) const;
    std::shared_ptr<HostWindow> remove_window(std::string_view label);
    std::shared_ptr<HostWebView> remove_webview(std::string_view label);
    std::vector<std::shared_ptr<HostWindow>> windows() const;
    // Forgets a web view whose widget is gone: it leaves the web view table (when it is the one
    // registered under its label), its window's list and the loop's window table. UI thread.
    void forget_webview(const HostWebView& webview);
    std::vector<std::shared_ptr<HostWebView>> webviews() const;

    MenuRegistry& menus() { return m_menus; }
    const MenuRegistry& menus() const { return m_menus; }
    // The loop's table of open windows (UI thread only).
    WindowRegistry& window_registry() { return m_window_registry; }

private:
    std::shared_ptr<const context::ShellContext> m_shell_context;
    LoopProxy m_loop;
    GtkApplication* m_application; // owned by the event-loop runtime, which outlives the manager's use

    mutable std::mutex m_registry_mutex;
    std::map<std::string, std::shared_ptr<HostWindow>, std::less<>> m_windows;
    std::map<std::string, std::shared_ptr<HostWebView>, std::less<>> m_webviews;

    MenuRegistry m_menus;
    WindowRegistry m_window_registry;
};

// A cheap, copyable reference to the running shell, handed to the menu factory, menu handlers
// and command groups.
class ShellHandle {
public:
    explicit ShellHandle(std::shared_ptr<ShellManager> manager)
        : m_manager(std::move(manager))
    {
    }

    ShellManager& manager() const { return *m_manager; }
    const std::shared_ptr<ShellManager>& manager_ptr() const { return m_manager; }
    const LoopProxy& loop() const { return m_manager->loop(); }
    const context::ShellContext& shell_context() const { return m_manager->shell_context(); }

private:
    std::shared_ptr<ShellManager> m_manager;
};

} // namespace corvane::host
