#pragma once

#include "app/close_asks.hpp"
#include "app/close_hold.hpp"
#include "app/event_loop.hpp"
#include "app/shell_app.hpp"

namespace corvane::app {

// Turns what the loop delivers into ShellEvents and hands each to the shell's own processing,
// then to every command group's event hook, then to the application callback. Runs the close
// procedure (where a listening page may hold a close request, but not a second one in a row, and
// the window's pages are then asked, so their beforeunload handlers may have the customer decide)
// and decides the exit when the last window is gone. Only the first activation makes the shell
// ready; a later one presents the window in use.
class ShellDispatcher final : public LoopReceiver {
public:
    using ReadyHook = std::function<void()>;

    // `resources` are the pages' resource tables: a gone window's and web views' registries leave
    // them, and what remains goes at the loop's end.
    ShellDispatcher(host::ShellHandle handle, const bridge::CommandGroupRegistry& groups,
        std::shared_ptr<bridge::ResourceTables> resources, EventLoop& loop, ReadyHook on_ready,
        AppCallback callback);

    void on_start(host::StartCause) override;
    void on_event(host::LoopEvent&) override;
    void on_queue_drained() override;
    void on_redraw(std::optional<std::uint32_t> native_id) override;
    void on_loop_end(int exit_code) override;

private:
    void deliver(const host::ShellEvent&);
    void process(const host::ShellEvent&);
    void present_active_window();
    void on_window_event(host::WindowEvent&);
    // A window event for `entry`'s window: the shell's event, then the window's own listeners.
    void offer(const host::WindowRegistry::Entry&, const host::WindowEventKind&);
    void request_close(host::WindowRegistry::Entry&);
    void ask_pages_to_close(host::WindowRegistry::Entry&);
    void on_close_answer(const host::PageCloseAnswer&);
    void destroy_window(host::WindowRegistry::Entry&);
    void window_destroyed(std::uint32_t id);

    host::ShellHandle m_handle;
    const bridge::CommandGroupRegistry& m_groups;
    std::shared_ptr<bridge::ResourceTables> m_resources;
    EventLoop& m_loop;
    ReadyHook m_on_ready;
    AppCallback m_callback;
    CloseHolds m_close_holds;
    CloseAsks m_close_asks;
    bool m_ready_delivered = false;
};

} // namespace corvane::app
