#pragma once

#include "host/loop/loop_event.hpp"

#include <functional>
#include <memory>
#include <optional>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GtkWindow GtkWindow;

namespace corvane::host {

// The desktop's colour scheme, asked of the settings portal on a thread of its own, so that nothing
// waits while the portal answers, or while the bus first starts it (which takes a while).
class DesktopThemeQuery {
public:
    using Answer = std::optional<context::Theme>;

    // Starts asking `bus` (the session bus when null; a given bus is kept referenced until the
    // answer). `on_answer`, when given, is called on the query's thread once the answer is in.
    static std::shared_ptr<DesktopThemeQuery> start(
        GDBusConnection* bus = nullptr, std::function<void(const Answer&)> on_answer = {});

    // The answer, once it has come: nothing while the portal has not answered.
    [[nodiscard]] std::optional<Answer> answer() const;
    // Calls `task` with the answer: at once when it is in, else on the query's thread when it comes.
    void when_answered(std::function<void(const Answer&)> task);

private:
    struct State;
    explicit DesktopThemeQuery(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

// The process's own query, started as the process starts (before anything else waits on the bus);
// `bus` as for DesktopThemeQuery::start.
void start_desktop_theme_query(GDBusConnection* bus = nullptr);

// Gives a new window without a theme of its own the desktop's colour scheme before the window is
// first drawn, without waiting for the portal: applied at once when the process's query has
// answered, otherwise the window's drawing is held until the answer comes (within the portal
// call's own timeout) and applied then. Later windows read the portal again. UI thread.
void apply_desktop_theme_before_first_draw(GtkWindow* window);

} // namespace corvane::host
