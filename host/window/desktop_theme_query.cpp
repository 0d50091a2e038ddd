#include "host/window/desktop_theme_query.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/window/theme_portal.hpp"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace corvane::host {

struct DesktopThemeQuery::State {
    // GLib's own thread, not a std::thread: GLib keeps what it knows of a thread it did not start
    // in that thread's own storage only, which a leak checker cannot see while the thread still
    // waits for the bus as the process ends (the bus may be starting for seconds).
    GThread* thread = nullptr;
    context::GObjectPtr<GDBusConnection> bus;
    std::mutex mutex;
    std::optional<Answer> answer;
    std::vector<std::function<void(const Answer&)>> waiting;

    ~State()
    {
        if (thread)
            g_thread_unref(thread);
    }

    void settle(const Answer& value)
    {
        std::vector<std::function<void(const Answer&)>> tasks;
        {
            std::lock_guard lock(mutex);
            answer = value;
            tasks.swap(waiting);
        }
        for (auto& task : tasks)
            guard_c_boundary("desktop theme answer", [&] { task(value); });
    }
};

DesktopThemeQuery::DesktopThemeQuery(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

std::shared_ptr<DesktopThemeQuery> DesktopThemeQuery::start(
    GDBusConnection* bus, std::function<void(const Answer&)> on_answer)
{
    auto state = std::make_shared<State>();
    if (on_answer)
        state->waiting.push_back(std::move(on_answer));
    if (bus)
        state->bus = context::GObjectPtr<GDBusConnection>::retain(bus);
    // The thread holds the state for as long as it runs: the process may end while the portal is
    // still being started, and whichever side goes last frees it.
    auto* held = new std::shared_ptr<State>(state);
    GError* raw_error = nullptr;
    state->thread = g_thread_try_new(
        "colour scheme",
        [](gpointer data) -> gpointer {
            std::unique_ptr<std::shared_ptr<State>> own(static_cast<std::shared_ptr<State>*>(data));
            State& query = **own;
            Answer answer;
            guard_c_boundary("desktop theme query", [&] { answer = theme_portal::read(query.bus.get()); });
            query.settle(answer);
            return nullptr;
        },
        held, &raw_error);
    if (!state->thread) {
        context::GErrorPtr error(raw_error);
        delete held;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
            error ? error->message : "cannot start the colour-scheme thread");
    }
    return std::shared_ptr<DesktopThemeQuery>(new DesktopThemeQuery(std::move(state)));
}

std::optional<DesktopThemeQuery::Answer> DesktopThemeQuery::answer() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->answer;
}

void DesktopThemeQuery::when_answered(std::function<void(const Answer&)> task)
{
    std::optional<Answer> answer;
    {
        std::lock_guard lock(m_state->mutex);
        answer = m_state->answer;
        if (!answer) {
            m_state->waiting.push_back(std::move(task));
            return;
        }
    }
    task(*answer);
}

namespace {

std::mutex g_query_mutex;
std::shared_ptr<DesktopThemeQuery> g_query; // the process's start-up query, until a window takes it

std::shared_ptr<DesktopThemeQuery> take_start_up_query()
{
    std::lock_guard lock(g_query_mutex);
    return std::move(g_query);
}

// Holds the drawing of `window` until `query` answers, then applies the answer and draws.
void hold_drawing_until_answered(GtkWindow* window, const std::shared_ptr<DesktopThemeQuery>& query)
{
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
    if (!surface) {
        // Not realized yet (a window shown later): it is drawn no sooner than the answer comes in
        // the common case, and the listener of later changes keeps it right afterwards.
        query->when_answered([](const DesktopThemeQuery::Answer& answer) {
            if (answer)
                ui::run_now_or_soon([theme = *answer] { theme_portal::apply(theme); });
        });
        return;
    }
    gdk_window_freeze_updates(surface);
    auto held
        = std::make_shared<context::GObjectPtr<GdkWindow>>(context::GObjectPtr<GdkWindow>::retain(surface));
    query->when_answered([held](const DesktopThemeQuery::Answer& answer) {
        ui::run_now_or_soon([held, answer] {
            if (answer)
                theme_portal::apply(*answer);
            gdk_window_thaw_updates(held->get());
        });
    });
}

} // namespace

void start_desktop_theme_query(GDBusConnection* bus)
{
    std::shared_ptr<DesktopThemeQuery> query;
    try {
        query = DesktopThemeQuery::start(bus);
    } catch (const std::system_error&) {
        return; // no thread to ask on: the first window asks the portal itself, as later ones do
    }
    std::lock_guard lock(g_query_mutex);
    g_query = std::move(query);
}

void apply_desktop_theme_before_first_draw(GtkWindow* window)
{
    auto query = take_start_up_query();
    if (!query) {
        if (auto desktop = theme_portal::read())
            theme_portal::apply(*desktop);
        return;
    }
    if (auto answer = query->answer()) {
        if (*answer)
            theme_portal::apply(**answer);
        return;
    }
    hold_drawing_until_answered(window, query);
}

} // namespace corvane::host
