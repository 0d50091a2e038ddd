#pragma once

#include "app/gtk_runtime.hpp"
#include "bridge/command_group_registry.hpp"
#include "bridge/core/protocol/invoke_key.hpp"
#include "bridge/page_state.hpp"
#include "host/loop/shell_event.hpp"
#include "host/shell_manager.hpp"

#include <functional>
#include <memory>

namespace corvane::app {

// The application's own view of every ShellEvent, after the shell and the command groups.
using AppCallback = std::function<void(const host::ShellHandle&, const host::ShellEvent&)>;
// Runs once the configured windows exist.
using SetupHook = std::function<Result<void>(const host::ShellHandle&)>;

// The built shell: the shared manager, the command groups and the event-loop runtime.
class ShellApp {
public:
    // `pages` is what the command groups keep for pages: the bridge parks channel data in it and the
    // dispatcher drops a closed window's resources from it.
    ShellApp(std::shared_ptr<host::ShellManager> manager, std::unique_ptr<GtkRuntime> runtime,
        std::shared_ptr<bridge::CommandGroupRegistry> groups, bridge::PageState pages, bridge::InvokeKey key,
        SetupHook setup);

    const host::ShellHandle& handle() const { return m_handle; }
    const bridge::CommandGroupRegistry& groups() const { return *m_groups; }
    const bridge::InvokeKey& invoke_key() const { return m_invoke_key; }

    // Enters the event loop and never returns: the process exits with the loop's status.
    [[noreturn]] void run(AppCallback callback) &&;
    // The same loop, returning its status instead of exiting (for tests).
    int run_until_exit(AppCallback callback) &&;

private:
    host::ShellHandle m_handle;
    std::unique_ptr<GtkRuntime> m_runtime;
    std::shared_ptr<bridge::CommandGroupRegistry> m_groups;
    bridge::PageState m_pages;
    bridge::InvokeKey m_invoke_key;
    SetupHook m_setup;
};

} // namespace corvane::app
