#include "app/shell_app.hpp"

#include "app/data_in_use_dialog.hpp"
#include "app/event_loop.hpp"
#include "app/fatal.hpp"
#include "app/shell_dispatcher.hpp"
#include "app/window_setup.hpp"
#include "context/config/shell_context.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/web/automation.hpp"

#include <cstdio>
#include <cstdlib>

namespace corvane::app {

ShellApp::ShellApp(std::shared_ptr<host::ShellManager> manager, std::unique_ptr<GtkRuntime> runtime,
    std::shared_ptr<bridge::CommandGroupRegistry> groups, bridge::PageState pages, bridge::InvokeKey key,
    SetupHook setup)
    : m_handle(std::move(manager))
    , m_runtime(std::move(runtime))
    , m_groups(std::move(groups))
    , m_pages(std::move(pages))
    , m_invoke_key(std::move(key))
    , m_setup(std::move(setup))
{
}

int ShellApp::run_until_exit(AppCallback callback) &&
{
    host::record_ui_thread();
    std::unique_ptr<GtkRuntime> runtime = std::move(m_runtime);
    if (auto early_exit = runtime->begin_loop())
        return *early_exit;

    EventLoop loop(
        runtime->queue(), [](Blocking blocking) { GtkRuntime::iterate(blocking == Blocking::Yes); });
    auto bridge
        = std::make_shared<bridge::BridgeEndpoint>(m_handle, m_invoke_key, m_groups, m_pages.channel_data);
    auto on_ready = [this, bridge, &loop] {
        // The shell in another session of the customer's keeps its data in the directory: that
        // data stays its own, and this shell only says so. A driven shell goes on instead, its
        // data in memory (host::create_window says so), since a test run must not stop.
        if (!host::automation::requested_by_environment()) {
            if (auto in_use = data_directory_in_use(m_handle)) {
                show_data_in_use_dialog(m_handle, *in_use, [&loop] { loop.request_exit(0); });
                return;
            }
        }
        host::WebviewHooks hooks = webview_hooks(m_groups);
        Result<void> ready = create_configured_windows(m_handle, hooks, *bridge);
        if (ready)
            m_handle.shell_context().assets->setup();
        if (ready && m_setup)
            ready = m_setup(m_handle);
        if (!ready)
            fatal(ready.error().context("Failed to setup app: ").message);
    };
    ShellDispatcher dispatcher(m_handle, *m_groups, m_pages.resources, loop, on_ready, std::move(callback));
    int status = loop.run(dispatcher);

    runtime->end_loop();
    return status;
}

void ShellApp::run(AppCallback callback) &&
{
    int status = std::move(*this).run_until_exit(std::move(callback));
    std::fflush(stdout);
    std::fflush(stderr);
    // Unlike fatal(), this runs atexit handlers and static destructors.
    std::exit(status);
}

} // namespace corvane::app
