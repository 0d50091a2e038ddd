/*
 * Turns the GTK signals of a window into loop events and into updates of its HostWindow snapshot,
 * with a separate set of handlers for each. The first set shares an EventState stored on the
 * GtkWindow, which holds the loop to post to and the last reported geometry; wire_close_events may
 * run first, and wire_window_events then reuses the same state. The second set, connected by
 * connect_bookkeeping, reaches the record through weak pointers. Moves and resizes are posted in
 * physical pixels, while the snapshot keeps GTK's logical ones.
 */
#include "host/window/window_events.hpp"

#include "context/config/window_spec.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/window/edge_resize.hpp"
#include "host/window/host_window.hpp"

#include <optional>

namespace corvane::host {

namespace {

// Per-window state of the event wiring; owned by the window (object data).
struct EventState {
    std::uint32_t native_id;
    LoopProxy loop;
    WindowEventOptions options;
    // Empty until the first report, so the first geometry is posted whatever it is, even position
    // 0,0.
    std::optional<PhysicalPosition> last_position;
    std::optional<PhysicalSize> last_size;
    bool close_wired = false;

    void post(WindowEventKind kind) const { loop.post(WindowEvent { native_id, std::move(kind) }); }

    // Posts a move and a resize for the window's current geometry, each only when it changed.
    void report_geometry(GtkWindow* window, int width, int height)
    {
        // With scale 2, a window at 100,50 sized 800 by 600 is reported as 200,100 and 1600 by
        // 1200. Moving it without resizing then posts Moved alone.
        const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
        int x = 0;
        int y = 0;
        gtk_window_get_position(window, &x, &y);
        PhysicalPosition position { x * scale, y * scale };
        // Clamping at 0 comes before the unsigned cast, which would turn a negative width into a
        // huge one.
        PhysicalSize size { static_cast<std::uint32_t>(std::max(width, 0) * scale),
            static_cast<std::uint32_t>(std::max(height, 0) * scale) };
        if (last_position != position) {
            last_position = position;
            post(Moved { position });
        }
        if (last_size != size) {
            last_size = size;
            post(Resized { size });
        }
    }
};

EventState* state_of(gpointer data)
{
    return static_cast<EventState*>(data);
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data)
{
    state_of(data)->post(CloseRequested {});
    // TRUE ends the signal here, so GTK's default of destroying the window does not run; the
    // window stays until something destroys it explicitly.
    return TRUE;
}

gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer data)
{
    state_of(data)->report_geometry(GTK_WINDOW(widget), event->width, event->height);
    return FALSE;
}

void on_destroy(GtkWidget*, gpointer data)
{
    // The state is still valid here: object data is freed when the window is finalized, which
    // follows the destroy signal.
    state_of(data)->post(Destroyed {});
}

// A signal that always yields the same event.
struct FixedReport {
    const EventState* state;
    WindowEventKind kind;
};

gboolean post_fixed_report(GtkWidget*, GdkEvent*, gpointer data)
{
    const auto* report = static_cast<const FixedReport*>(data);
    report->state->post(report->kind);
    return FALSE;
}

void connect_report(GtkWindow* window, const char* signal, const EventState* state, WindowEventKind kind)
{
    // The closure's destroy notify deletes the report when the handler is disconnected, so each
    // connection frees its own copy.
    g_signal_connect_data(
        window, signal, G_CALLBACK(guarded<post_fixed_report>), new FixedReport { state, std::move(kind) },
        [](gpointer data, GClosure*) { delete static_cast<FixedReport*>(data); }, GConnectFlags {});
}

gboolean on_state_changed(GtkWidget* widget, GdkEventWindowState*, gpointer data)
{
    // Maximizing and leaving fullscreen move and resize without a configure-event we could rely on.
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    // Shares last_position and last_size with on_configure, so a configure-event that brings the
    // same geometry posts nothing more.
    state_of(data)->report_geometry(GTK_WINDOW(widget), width, height);
    return FALSE;
}

void on_scale_factor(GObject* object, GParamSpec*, gpointer data)
{
    GtkWindow* window = GTK_WINDOW(object);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
    int width = 0;
    int height = 0;
    gtk_window_get_size(window, &width, &height);
    // Posted without touching last_size, so a later configure-event at the new scale still posts
    // Resized: 800 by 600 going from scale 1 to 2 gives 1600 by 1200 in both events.
    state_of(data)->post(ScaleFactorChanged { static_cast<double>(scale),
        PhysicalSize {
            static_cast<std::uint32_t>(width * scale), static_cast<std::uint32_t>(height * scale) } });
}

gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    const EventState* state = state_of(data);
    state->loop.request_redraw(state->native_id);
    if (state->options.transparent) {
        // Paint the child's area with the stored colour (none: fully transparent), replacing what
        // the theme drew, so the desktop shows through where the colour says so.
        if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget))) {
            GtkAllocation area;
            gtk_widget_get_allocation(child, &area);
            const auto* color
                = static_cast<const context::Color*>(g_object_get_data(G_OBJECT(widget), "background_color"));
            if (color)
                cairo_set_source_rgba(
                    cr, color->r / 255.0, color->g / 255.0, color->b / 255.0, color->a / 255.0);
            else
                cairo_set_source_rgba(cr, 0, 0, 0, 0);
            cairo_save(cr);
            // SOURCE overwrites the pixels, alpha included; the default OVER would leave them
            // unchanged for a fully transparent colour. Save and restore keep the operator from
            // leaking into the drawing that follows.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(cr, area.x, area.y, area.width, area.height);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    return FALSE;
}

template <auto Handler> void connect(GtkWindow* window, const char* signal, EventState* state)
{
    g_signal_connect(window, signal, G_CALLBACK(guarded<Handler>), state);
}

} // namespace

namespace {

constexpr const char* k_event_state_key = "corvane-window-events";

// The window's event state, made on first use. It lives as long as the window; every handler
// below is disconnected with it.
EventState* event_state(GtkWindow* window, std::uint32_t native_id, const LoopProxy& loop)
{
    // On a repeat call the stored state wins, and the native_id and loop passed in are ignored.
    if (auto* state = static_cast<EventState*>(g_object_get_data(G_OBJECT(window), k_event_state_key)))
        return state;
    auto* state = new EventState { native_id, loop, {}, std::nullopt, std::nullopt };
    g_object_set_data_full(G_OBJECT(window), k_event_state_key, state,
        [](gpointer data) { delete static_cast<EventState*>(data); });
    return state;
}

} // namespace

void wire_close_events(GtkWindow* window, std::uint32_t native_id, LoopProxy loop)
{
    EventState* state = event_state(window, native_id, loop);
    // Without this guard a second call, such as the one from wire_window_events, would connect
    // both handlers again and report one destruction twice.
    if (state->close_wired)
        return;
    state->close_wired = true;
    connect<on_delete>(window, "delete-event", state);
    connect<on_destroy>(window, "destroy", state);
}

void wire_window_events(
    GtkWindow* window, std::uint32_t native_id, LoopProxy loop, WindowEventOptions options)
{
    wire_close_events(window, native_id, loop);
    EventState* state = event_state(window, native_id, loop);
    // Set before the draw handler is connected, since on_draw reads transparent from here. Unlike
    // the close wiring, the connections below have no guard, so call this once per window; a
    // repeat would post focus changes twice.
    state->options = options;

    gtk_widget_add_events(GTK_WIDGET(window),
        GDK_POINTER_MOTION_MASK | GDK_BUTTON1_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_FOCUS_CHANGE_MASK
            | GDK_STRUCTURE_MASK | GDK_SCROLL_MASK | GDK_TOUCH_MASK);

    edge_resize::attach_to_window(window);
    connect<on_configure>(window, "configure-event", state);
    connect_report(window, "focus-in-event", state, FocusChanged { true });
    connect_report(window, "focus-out-event", state, FocusChanged { false });
    // Pointer, wheel and key events become no loop events: nothing in the shell or its pages
    // consumes them, so they travel on to the web view without costing a queued event each.
    connect<on_state_changed>(window, "window-state-event", state);
    connect<on_scale_factor>(window, "notify::scale-factor", state);
    connect<on_draw>(window, "draw", state);
}

namespace {

using RecordRef = std::weak_ptr<HostWindow>;

void update(gpointer data, auto change)
{
    // The handler holds the record weakly, so a signal connection does not keep a HostWindow
    // alive; once the record is gone the change is dropped.
    if (auto record = static_cast<RecordRef*>(data)->lock())
        record->update_snapshot(change);
}

gboolean keep_geometry(GtkWidget* widget, GdkEventConfigure* event, gpointer data)
{
    int x = 0;
    int y = 0;
    gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
    update(data, [&](WindowSnapshot& snapshot) {
        snapshot.x = x;
        snapshot.y = y;
        snapshot.width = event->width;
        snapshot.height = event->height;
    });
    return FALSE;
}

gboolean keep_state(GtkWidget*, GdkEventWindowState* event, gpointer data)
{
    // This is the full state after the change, so all three flags are rewritten each time,
    // including those that stayed the same.
    const GdkWindowState now = event->new_window_state;
    update(data, [&](WindowSnapshot& snapshot) {
        snapshot.maximized = (now & GDK_WINDOW_STATE_MAXIMIZED) != 0;
        snapshot.minimized = (now & GDK_WINDOW_STATE_ICONIFIED) != 0;
        snapshot.fullscreen = (now & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    });
    return FALSE;
}

void keep_scale(GObject* object, GParamSpec*, gpointer data)
{
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(object));
    update(data, [&](WindowSnapshot& snapshot) { snapshot.scale_factor = scale; });
}

void connect_record(GtkWindow* window, const char* signal, GCallback handler, const RecordRef& record)
{
    g_signal_connect_data(
        window, signal, handler, new RecordRef(record),
        [](gpointer data, GClosure*) { delete static_cast<RecordRef*>(data); }, GConnectFlags {});
}

} // namespace

void connect_bookkeeping(GtkWindow* window, std::weak_ptr<HostWindow> record)
{
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
    // notify::scale-factor reports changes, not the starting value, so that is stored here.
    // Geometry and state stay as the record has them until their first event.
    if (auto live = record.lock())
        live->update_snapshot([&](WindowSnapshot& snapshot) { snapshot.scale_factor = scale; });
    connect_record(window, "configure-event", G_CALLBACK(guarded<keep_geometry>), record);
    connect_record(window, "window-state-event", G_CALLBACK(guarded<keep_state>), record);
    connect_record(window, "notify::scale-factor", G_CALLBACK(guarded<keep_scale>), record);
}

} // namespace corvane::host
