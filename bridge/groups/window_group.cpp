#include "bridge/groups/window_group.hpp"

#include "bridge/core/command/command_args.hpp"
#include "bridge/groups/ui_query.hpp"
#include "bridge/groups/window_json.hpp"
#include "context/config/shell_context.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/window/host_window.hpp"
#include "host/window/window_queries.hpp"

namespace corvane::bridge {

namespace {

using Json = nlohmann::ordered_json;

// The window a command acts on, with what its definition says about the flags GTK cannot report.
struct WindowTarget {
    // Shared ownership keeps the window object alive from the lookup on the worker until the UI
    // thread has replied.
    std::shared_ptr<host::HostWindow> window;
    // Both flags start as true, so a window whose label matches no definition counts as
    // maximizable and minimizable.
    bool maximizable = true;
    bool minimizable = true;
    // Stays empty when the definition names no theme or when there is no definition for the
    // window.
    std::optional<context::Theme> theme;
};

// Finds the live window first and then its definition by the same label. A missing window is an
// error, while a missing definition just leaves the defaults in place.
Result<WindowTarget> select_window(const host::ShellHandle& handle, const CommandCall& call)
{
    auto label = CORVANE_TRY(CommandArgs(call.command, call.body).optional<std::string>("label"));
    // An absent or empty label means the calling window: label "" from window "main" gives "main".
    // `chosen` may refer to the local `label`, which lasts until the function returns.
    const std::string& chosen = label && !label->empty() ? *label : call.window_label;
    WindowTarget target;
    target.window = handle.manager().find_window(chosen);
    if (!target.window)
        return Error("window not found");
    // The loop does not stop at a match, so with two definitions of the same label the later one
    // sets all three values.
    for (const context::WindowSpec& spec : handle.shell_context().config.app_settings.windows) {
        if (spec.label != chosen)
            continue;
        target.maximizable = spec.maximizable;
        target.minimizable = spec.minimizable;
        target.theme = spec.theme;
    }
    return target;
}

using WindowQuery
    = Result<Json> (*)(const host::HostWindow& window, const WindowTarget& target, const CommandCall& call);

// Selects the window on a worker, asks the UI thread, answers when it has replied.
void run_window_query(WindowGroup& group, CommandCall call, CommandResponder responder, WindowQuery query)
{
    // Although this is a reference, the capture below copies the handle itself, so the task does
    // not depend on the group's copy.
    const host::ShellHandle& handle = group.handle();
    answer_on_worker(std::move(responder), [handle, call = std::move(call), query]() -> Result<Json> {
        WindowTarget target = CORVANE_TRY(select_window(handle, call));
        // The worker waits here for the reply, which is what allows the inner lambda to use
        // `target`, `call` and `query` by reference.
        return host::ui::ask_in_loop_order<Json>(handle.loop(), [&]() -> Result<Json> {
            // Runs on the UI thread just before the query, so even queries answered purely from
            // the definition fail when this check does.
            CORVANE_CHECK(host::require_native_window(*target.window));
            return query(*target.window, target, call);
        });
    });
}

// Answers with one boolean of the window's flags. The member is a template argument because the
// query must convert to a plain function pointer: a captured member pointer would prevent that, a
// compile-time one does not.
template <bool host::WindowFlags::*Flag>
void run_flag_query(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            // The flags are fetched as a whole and one is picked, so a failure to fetch them is an
            // error and not false.
            return Json(CORVANE_TRY(host::window_flags(window)).*Flag);
        });
}

} // namespace

Result<void> WindowGroup::initialize(const host::ShellHandle& handle, const nlohmann::json&)
{
    // Copies the handle, so the group does not rely on the caller's one after start-up.
    m_handle = std::make_unique<host::ShellHandle>(handle);
    return {};
}

void WindowGroup::title(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            return Json(CORVANE_TRY(host::window_title(window)));
        });
}

void WindowGroup::theme(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget& target, const CommandCall&) -> Result<Json> {
            // The theme from the definition is passed along, empty or not, so the host query can
            // take it into account together with the window.
            return Json(theme_text(CORVANE_TRY(host::window_theme(window, target.theme))));
        });
}

void WindowGroup::scale_factor(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            // The cast makes the JSON value a floating-point number whatever numeric type the host
            // uses: a factor of 2 is written as 2.0.
            return Json(static_cast<double>(CORVANE_TRY(host::window_scale_factor(window))));
        });
}

void WindowGroup::inner_size(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            return size_json(CORVANE_TRY(host::window_inner_size(window)));
        });
}

void WindowGroup::outer_size(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            return size_json(CORVANE_TRY(host::window_outer_size(window)));
        });
}

void WindowGroup::inner_position(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            return position_json(CORVANE_TRY(host::window_inner_position(window)));
        });
}

void WindowGroup::outer_position(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            return position_json(CORVANE_TRY(host::window_outer_position(window)));
        });
}

void WindowGroup::is_visible(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    // The flag commands differ just in the member they name; selection, the thread change and
    // errors are shared through `run_flag_query`.
    run_flag_query<&host::WindowFlags::visible>(group, std::move(call), std::move(responder));
}

void WindowGroup::is_focused(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::focused>(group, std::move(call), std::move(responder));
}

void WindowGroup::is_minimized(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::minimized>(group, std::move(call), std::move(responder));
}

void WindowGroup::is_maximized(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::maximized>(group, std::move(call), std::move(responder));
}

void WindowGroup::is_fullscreen(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::fullscreen>(group, std::move(call), std::move(responder));
}

void WindowGroup::is_resizable(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::resizable>(group, std::move(call), std::move(responder));
}

// Answers from the window's definition, not from the live window. The shared path is still used,
// so an unknown label gives "window not found" and not the default true.
void WindowGroup::is_maximizable(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow&, const WindowTarget& target, const CommandCall&) -> Result<Json> {
            return Json(target.maximizable);
        });
}

// Like `is_maximizable`, reports the definition's value, or true for a window without one.
void WindowGroup::is_minimizable(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow&, const WindowTarget& target, const CommandCall&) -> Result<Json> {
            return Json(target.minimizable);
        });
}

void WindowGroup::is_closable(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::closable>(group, std::move(call), std::move(responder));
}

void WindowGroup::is_decorated(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::decorated>(group, std::move(call), std::move(responder));
}

void WindowGroup::is_enabled(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::enabled>(group, std::move(call), std::move(responder));
}

void WindowGroup::is_always_on_top(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_flag_query<&host::WindowFlags::always_on_top>(group, std::move(call), std::move(responder));
}

void WindowGroup::cursor_position(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            // Needs a selected window even though the pointer is not part of it, so the `label`
            // rules apply here too.
            host::CursorPosition position = CORVANE_TRY(host::cursor_position(window));
            return Json { { "x", position.x }, { "y", position.y } };
        });
}

void WindowGroup::available_monitors(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            // An explicit array keeps the answer a list, [] if the host reports no monitors. An
            // error from the host drops the whole list.
            Json monitors = Json::array();
            for (const host::MonitorInfo& monitor : CORVANE_TRY(host::available_monitors(window)))
                monitors.push_back(monitor_json(monitor));
            return monitors;
        });
}

void WindowGroup::current_monitor(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            // The window matters here: it is the one whose monitor is looked up, by default the
            // caller's.
            return monitor_json(CORVANE_TRY(host::current_monitor(window)));
        });
}

void WindowGroup::primary_monitor(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall&) -> Result<Json> {
            return monitor_json(CORVANE_TRY(host::primary_monitor(window)));
        });
}

void WindowGroup::monitor_from_point(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    // The point's coordinates are required: a call without them fails before any window lookup.
    CommandArgs args(call.command, call.body);
    auto x = args.required<double>("x");
    // When `x` is bad, `y` is not read and gets a dummy success value, so just one error exists to
    // report.
    auto y = x ? args.required<double>("y") : Result<double>(0.0);
    if (!x || !y) {
        // `x` is tested first: a call with neither coordinate reports the error for `x`, and
        // {"x":10} reports the one for `y`. This answer is sent straight away, without using a
        // worker.
        std::move(responder).fail(!x ? x.error().message : y.error().message);
        return;
    }
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget&, const CommandCall& asked) -> Result<Json> {
            // The coordinates are read again from the call because the query cannot capture the
            // ones checked above.
            CommandArgs point(asked.command, asked.body);
            double px = CORVANE_TRY(point.required<double>("x"));
            double py = CORVANE_TRY(point.required<double>("y"));
            return monitor_json(CORVANE_TRY(host::monitor_from_point(window, px, py)));
        });
}

void WindowGroup::get_all_windows(WindowGroup& group, CommandCall, CommandResponder responder)
{
    const host::ShellHandle& handle = group.handle();
    // No window is selected, so a `label` in the call is ignored. The labels are read on the
    // worker, giving for example ["main","settings"].
    answer_on_worker(std::move(responder), [handle]() -> Result<Json> {
        Json labels = Json::array();
        for (const auto& window : handle.manager().windows())
            labels.push_back(window->label());
        return labels;
    });
}

// The one command here that changes a window. It uses the query path so that the change happens on
// the UI thread and the page gets its answer afterwards.
void WindowGroup::internal_toggle_maximize(WindowGroup& group, CommandCall call, CommandResponder responder)
{
    run_window_query(group, std::move(call), std::move(responder),
        [](const host::HostWindow& window, const WindowTarget& target, const CommandCall&) -> Result<Json> {
            // The definition's flag goes along because the live window cannot supply it; a window
            // without a definition passes true. An error ends the command before the null answer.
            CORVANE_CHECK(host::toggle_maximize(window, target.maximizable));
            return Json(nullptr);
        });
}

} // namespace corvane::bridge
