/*
 * Declares the command group that pages reach as "window" and ties each command string to the
 * function that answers it. The handlers are static and take the group as their first argument, so
 * they all fit one plain function pointer type and the command table can be a compile-time
 * constant. The group's own state is the shell handle it owns, which starts null and must be set
 * before anything calls handle(). A new command needs both a declaration and a table entry.
 */
#pragma once

#include "bridge/groups/table_group.hpp"

#include <memory>

namespace corvane::bridge {

// "window": queries about the shell's windows and the maximize toggle of drag regions. Each
// command selects its window by the optional `label` (absent, null or empty: the calling web
// view's window), runs as a task on the worker pool and answers once the UI thread has replied.
// activity_name and scene_identifier have no handler on this platform.
class WindowGroup final : public TableGroup<WindowGroup> {
public:
    using Handler = void (*)(WindowGroup& group, CommandCall call, CommandResponder responder);

    std::string_view name() const override { return "window"; }
    Result<void> initialize(const host::ShellHandle& handle, const nlohmann::json& settings) override;

    // From here on the functions share the exact signature of Handler. They return nothing, so a
    // result or an error goes out through the responder. It is passed by value along with the
    // call, which lets a handler move both into a task that outlives the handler itself.
    static void title(WindowGroup&, CommandCall, CommandResponder);
    static void theme(WindowGroup&, CommandCall, CommandResponder);
    static void scale_factor(WindowGroup&, CommandCall, CommandResponder);
    static void inner_size(WindowGroup&, CommandCall, CommandResponder);
    static void outer_size(WindowGroup&, CommandCall, CommandResponder);
    static void inner_position(WindowGroup&, CommandCall, CommandResponder);
    static void outer_position(WindowGroup&, CommandCall, CommandResponder);
    static void is_visible(WindowGroup&, CommandCall, CommandResponder);
    static void is_focused(WindowGroup&, CommandCall, CommandResponder);
    static void is_minimized(WindowGroup&, CommandCall, CommandResponder);
    static void is_maximized(WindowGroup&, CommandCall, CommandResponder);
    static void is_fullscreen(WindowGroup&, CommandCall, CommandResponder);
    static void is_resizable(WindowGroup&, CommandCall, CommandResponder);
    static void is_maximizable(WindowGroup&, CommandCall, CommandResponder);
    static void is_minimizable(WindowGroup&, CommandCall, CommandResponder);
    static void is_closable(WindowGroup&, CommandCall, CommandResponder);
    static void is_decorated(WindowGroup&, CommandCall, CommandResponder);
    static void is_enabled(WindowGroup&, CommandCall, CommandResponder);
    static void is_always_on_top(WindowGroup&, CommandCall, CommandResponder);
    static void cursor_position(WindowGroup&, CommandCall, CommandResponder);
    static void available_monitors(WindowGroup&, CommandCall, CommandResponder);
    static void current_monitor(WindowGroup&, CommandCall, CommandResponder);
    static void primary_monitor(WindowGroup&, CommandCall, CommandResponder);
    static void monitor_from_point(WindowGroup&, CommandCall, CommandResponder);
    static void get_all_windows(WindowGroup&, CommandCall, CommandResponder);
    static void internal_toggle_maximize(WindowGroup&, CommandCall, CommandResponder);

    // The names and pointers are paired by hand, so a swapped pair would still compile and answer
    // with the wrong data. The size 26 is written out and has to change with the number of
    // entries.
    static constexpr CommandTable<WindowGroup, 26> k_commands = { {
        { "title", &WindowGroup::title },
        { "theme", &WindowGroup::theme },
        { "scale_factor", &WindowGroup::scale_factor },
        { "inner_size", &WindowGroup::inner_size },
        { "outer_size", &WindowGroup::outer_size },
        { "inner_position", &WindowGroup::inner_position },
        { "outer_position", &WindowGroup::outer_position },
        { "is_visible", &WindowGroup::is_visible },
        { "is_focused", &WindowGroup::is_focused },
        { "is_minimized", &WindowGroup::is_minimized },
        { "is_maximized", &WindowGroup::is_maximized },
        { "is_fullscreen", &WindowGroup::is_fullscreen },
        { "is_resizable", &WindowGroup::is_resizable },
        { "is_maximizable", &WindowGroup::is_maximizable },
        { "is_minimizable", &WindowGroup::is_minimizable },
        { "is_closable", &WindowGroup::is_closable },
        { "is_decorated", &WindowGroup::is_decorated },
        { "is_enabled", &WindowGroup::is_enabled },
        { "is_always_on_top", &WindowGroup::is_always_on_top },
        { "cursor_position", &WindowGroup::cursor_position },
        { "available_monitors", &WindowGroup::available_monitors },
        { "current_monitor", &WindowGroup::current_monitor },
        { "primary_monitor", &WindowGroup::primary_monitor },
        { "monitor_from_point", &WindowGroup::monitor_from_point },
        { "get_all_windows", &WindowGroup::get_all_windows },
        { "internal_toggle_maximize", &WindowGroup::internal_toggle_maximize },
    } };

    // Requires m_handle to be set, because it is dereferenced here. The returned reference is
    // valid only as long as the group keeps that handle.
    const host::ShellHandle& handle() const { return *m_handle; }

private:
    // Null from construction until a handle is stored. As a unique_ptr it makes the group the sole
    // owner and the class non-copyable.
    std::unique_ptr<host::ShellHandle> m_handle;
};

} // namespace corvane::bridge
