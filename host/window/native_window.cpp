/*
 * Turns a WindowSpec into a live GTK window and holds the pure calculations behind it.
 * build_native_window first settles size and position with place_window, then creates the window,
 * registers it with the loop and applies the spec; what has to precede realization is done before
 * the window is made visible. Event handlers, taskbar hints and background colour are queued as
 * loop tasks that each hold a reference to the window. State that must follow the window or its
 * header bar is attached to those objects as GObject data and is freed with them.
 */
#include "host/window/native_window.hpp"

#include "context/assets/window_icon.hpp"
#include "context/config/shell_context.hpp"
#include "context/support/glib_ptr.hpp"
#include "host/compat.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/shell_manager.hpp"
#include "host/window/desktop_theme_query.hpp"
#include "host/window/host_window.hpp"
#include "host/window/theme_portal.hpp"
#include "host/window/window_events.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace corvane::host {

namespace {

// Above the priority of theme style sheets, so the colour from apply_background_color wins over
// the theme's window background.
constexpr int k_css_priority_application = 600; // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
constexpr const char* k_css_provider_key = "corvane-css-provider";
constexpr const char* k_torn_down_key = "corvane-torn-down";

// The monitor a window goes on: the one at the requested position, else the primary one.
GdkMonitor* pick_monitor(const context::WindowSpec& spec)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return nullptr;
    // Both coordinates are needed to name a point; with just one of them the request counts as
    // having no position.
    if (spec.x && spec.y)
        return gdk_display_get_monitor_at_point(display, to_pixels(*spec.x), to_pixels(*spec.y));
    if (GdkMonitor* primary = gdk_display_get_primary_monitor(display))
        return primary;
    return gdk_display_get_monitor(display, 0); // X servers without a primary output (Xvfb)
}

// The work area leaves out space reserved by panels and docks. `monitor` must not be null.
Rect work_area_of(GdkMonitor* monitor)
{
    GdkRectangle area {};
    gdk_monitor_get_workarea(monitor, &area);
    return Rect { area.x, area.y, area.width, area.height };
}

// GTK's call for going fullscreen on a chosen monitor takes a number, so the monitor is looked up
// by pointer in its display's list. Nothing comes back when it is no longer listed, and the window
// then goes fullscreen without a chosen monitor.
std::optional<int> monitor_index(GdkMonitor* monitor)
{
    GdkDisplay* display = gdk_monitor_get_display(monitor);
    for (int index = 0; index < gdk_display_get_n_monitors(display); ++index) {
        if (gdk_display_get_monitor(display, index) == monitor)
            return index;
    }
    return std::nullopt;
}

// Steps through a maximize that must work even for a non-resizable window: GTK refuses to
// maximize those, so resizing is allowed for the moment of the request.
struct MaximizeSteps {
    // An own reference: the steps run over several iterations, and the window may be destroyed
    // between them.
    context::GObjectPtr<GtkWindow> window;
    bool resizable;
    int step = 0;
};

// One step per main-context iteration, each ahead of GTK's layout and drawing.
void maximize_in_steps(std::shared_ptr<MaximizeSteps> steps)
{
    ui::run_later(
        [steps] {
            // The counter moves on before the step runs, so the three calls see 0, 1 and 2. They
            // share one MaximizeSteps object, which is how each call knows where the last one
            // stopped.
            switch (steps->step++) {
            case 0:
                gtk_window_set_resizable(steps->window.get(), TRUE);
                break;
            case 1:
                gtk_window_maximize(steps->window.get());
                break;
            default:
                // Only now does the window get the resizability its spec asks for, since
                // build_native_window leaves it unset for a maximized window. Returning here ends
                // the chain.
                gtk_window_set_resizable(steps->window.get(), steps->resizable ? TRUE : FALSE);
                return;
            }
            maximize_in_steps(steps);
        },
        ui::Priority::BeforeDrawing);
}

// Rebuilds the title bar's buttons when resizability changes, because the maximize button is shown
// only on a resizable window. During maximize_in_steps this can run more than once.
void on_resizable_changed(GObject* window, GParamSpec*, gpointer header)
{
    const auto* spec
        = static_cast<const context::WindowSpec*>(g_object_get_data(G_OBJECT(header), "corvane-spec"));
    const std::string layout = header_layout(*spec, gtk_window_get_resizable(GTK_WINDOW(window)));
    gtk_header_bar_set_decoration_layout(GTK_HEADER_BAR(header), layout.c_str());
}

// Wayland has no server-side decorations in GTK 3's sense: the window draws its own title bar.
void install_header_bar(GtkWindow* window, const context::WindowSpec& spec)
{
    GtkWidget* header = gtk_header_bar_new();
    const std::string layout = header_layout(spec, spec.resizable);
    g_object_set(header, "show-close-button", TRUE, "decoration-layout", layout.c_str(), "title",
        spec.title.c_str(), nullptr);
    // The header bar gets its own copy of the spec: on_resizable_changed reads it long after the
    // caller's reference may have ended. The copy is deleted with the header bar.
    g_object_set_data_full(G_OBJECT(header), "corvane-spec", new context::WindowSpec(spec),
        [](gpointer data) { delete static_cast<context::WindowSpec*>(data); });
    GtkWidget* event_box = gtk_event_box_new();
    // Below its child, so the header bar's buttons receive their own clicks.
    gtk_event_box_set_above_child(GTK_EVENT_BOX(event_box), FALSE);
    gtk_widget_set_visible(event_box, TRUE);
    gtk_widget_set_can_focus(event_box, FALSE);
    gtk_container_add(GTK_CONTAINER(event_box), header);
    // The title bar has to be in place before the window is realized, so this function must run
    // before the window is first shown.
    gtk_window_set_titlebar(window, event_box);
    // Tying the connection to the header bar drops the handler when the header bar dies, so it
    // cannot be called with a dangling pointer.
    g_signal_connect_object(
        window, "notify::resizable", G_CALLBACK(guarded<on_resizable_changed>), header, GConnectFlags {});
}

// X11 window managers take the allowed actions from the window's Motif hints.
void on_realize_functions(GtkWidget* widget, gpointer data)
{
    // The native window exists only once the widget is realized, which is why the functions are
    // set from this handler and not during the build.
    if (GdkWindow* native = gtk_widget_get_window(widget))
        gdk_window_set_functions(native, static_cast<GdkWMFunction>(GPOINTER_TO_INT(data)));
}

void restrict_window_functions(GtkWindow* window, const context::WindowSpec& spec)
{
    if (spec.minimizable && spec.maximizable)
        return;
    // A window that may be maximized but not minimized gets ALL | MINIMIZE, meaning everything
    // except minimize. The mask travels to the handler inside the data pointer, so nothing has to
    // be freed.
    int removed = GDK_FUNC_ALL; // with ALL set, the other bits name what is taken away
    if (!spec.minimizable)
        removed |= GDK_FUNC_MINIMIZE;
    if (!spec.maximizable)
        removed |= GDK_FUNC_MAXIMIZE;
    g_signal_connect(window, "realize", G_CALLBACK(guarded<on_realize_functions>), GINT_TO_POINTER(removed));
}

// Lets a window that opened without taking the focus accept it from its first drawing on. The
// handler removes itself, so it runs once; the function and data given to the disconnect must
// match those used when connecting.
gboolean accept_focus_on_first_draw(GtkWidget* widget, cairo_t*, gpointer)
{
    gtk_window_set_accept_focus(GTK_WINDOW(widget), TRUE);
    g_signal_handlers_disconnect_by_func(
        widget, reinterpret_cast<gpointer>(guarded<accept_focus_on_first_draw>), nullptr);
    // FALSE lets the drawing go on to the window's other handlers.
    return FALSE;
}

void set_icon(GtkWindow* window, const context::WindowIcon& icon)
{
    const int width = static_cast<int>(icon.width);
    const int height = static_cast<int>(icon.height);
    const int rowstride = gdk_pixbuf_calculate_rowstride(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    const std::size_t packed_row = std::size_t { icon.width } * 4;
    // The row stride is negative when the width is unusable or overflows. Too few pixel bytes for
    // the stated size would make the copy below read past the end, so such an icon is left out and
    // the window keeps what it had.
    if (rowstride <= 0 || icon.pixels.size() < packed_row * icon.height)
        return;
    // The window keeps its own copy: the pixbuf owns the bytes.
    auto* pixels = new std::vector<std::uint8_t>(static_cast<std::size_t>(rowstride) * icon.height);
    // Copied row by row because the pixbuf's stride may be longer than the packed four bytes per
    // pixel.
    for (std::uint32_t row = 0; row < icon.height; ++row)
        std::memcpy(pixels->data() + row * static_cast<std::size_t>(rowstride),
            icon.pixels.data() + row * packed_row, packed_row);
    // From here the GBytes owns the vector and deletes it when its last reference goes.
    context::GBytesPtr bytes(g_bytes_new_with_free_func(
        pixels->data(), pixels->size(),
        [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, pixels));
    auto pixbuf = context::GObjectPtr<GdkPixbuf>::adopt(
        gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, width, height, rowstride));
    gtk_window_set_icon(window, pixbuf.get());
}

// std::to_chars ignores the locale, so the decimal mark is a point as CSS requires, even where the
// desktop's language uses a comma.
std::string format_number(double value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc {} ? std::string(buffer, end) : std::string("1");
}

} // namespace

// Errors are returned only before the window is registered, so a failed call leaves nothing to
// undo. Runs on the UI thread, as it sets the record's native parts.
Result<NativeWindow> build_native_window(
    const ShellHandle& handle, const context::WindowSpec& spec, const std::shared_ptr<HostWindow>& record)
{
    ShellManager& manager = handle.manager();
    if (!manager.application())
        return Error("failed to create window");

    // Placement (center, or staying on screen).
    GdkMonitor* monitor = nullptr;
    std::optional<Rect> work_area;
    // The monitor is looked up for these two options alone. Without them `monitor` stays null, and
    // a fullscreen window further down is not sent to a particular monitor.
    if (spec.center || spec.prevent_overflow) {
        monitor = pick_monitor(spec);
        if (monitor)
            work_area = work_area_of(monitor);
    }
    const Placement placement = place_window(spec, work_area);

    // The application window; focus as asked, transient for its parent.
    GtkWidget* widget = gtk_application_window_new(manager.application());
    if (!widget)
        return Error("failed to create window");
    GtkWindow* window = GTK_WINDOW(widget);
    gtk_window_set_accept_focus(window, spec.focus && spec.focusable);
    if (spec.window_classname)
        compat::set_window_class(window, spec.window_classname->c_str());
    // A parent that is unknown or has already dropped its native window is passed over, and the
    // window is built without one.
    if (spec.parent) {
        if (auto parent = manager.find_window(*spec.parent); parent && parent->gtk_window())
            gtk_window_set_transient_for(window, parent->gtk_window());
    }

    // Known to the loop from now on, and closed only through it.
    const std::uint32_t native_id = gtk_application_window_get_id(GTK_APPLICATION_WINDOW(widget));
    manager.window_registry().add(record->id(), record->label(), window, native_id);
    wire_close_events(window, native_id, handle.loop());

    if (compat::is_wayland_display(gtk_widget_get_display(widget)))
        install_header_bar(window, spec);

    gtk_window_set_default_size(window, 1, 1);
    // A resize before the first show overrides the default size of 1 by 1, so the window opens at
    // the computed size.
    gtk_window_resize(window, placement.width, placement.height);

    if (spec.maximized) {
        maximize_in_steps(std::make_shared<MaximizeSteps>(
            MaximizeSteps { context::GObjectPtr<GtkWindow>::retain(window), spec.resizable }));
    } else {
        gtk_window_set_resizable(window, spec.resizable);
    }
    gtk_window_set_deletable(window, spec.closable);
    restrict_window_functions(window, spec);

    // The same limits that place_window has already applied to the initial size; here they also
    // bind later resizing by the user.
    SizeHints hints = size_hints(spec);
    gtk_window_set_geometry_hints(window, nullptr, &hints.geometry, hints.mask);

    // Without a full position the window manager chooses the place.
    if (placement.x && placement.y)
        gtk_window_move(window, *placement.x, *placement.y);

    if (spec.transparent) {
        // The visual can only be chosen before realization. Where the screen has no visual with
        // alpha, the window keeps its normal one.
        if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(widget)))
            gtk_widget_set_visual(widget, visual);
        gtk_widget_set_app_paintable(widget, TRUE);
    }

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);

    gtk_window_set_title(window, spec.title.c_str());

    if (spec.fullscreen) {
        std::optional<int> index = monitor ? monitor_index(monitor) : std::nullopt;
        if (index)
            gtk_window_fullscreen_on_monitor(window, gtk_widget_get_screen(widget), *index);
        else
            gtk_window_fullscreen(window);
    }

    // Showing the window realizes it, so the title bar, visual and realize handler must be set by
    // now. It also gives the window the native surface on which
    // apply_desktop_theme_before_first_draw can hold drawing; a hidden window has none yet.
    gtk_widget_set_visible(widget, spec.visible);
    gtk_window_set_decorated(window, spec.decorations);
    if (spec.always_on_bottom)
        gtk_window_set_keep_below(window, TRUE);
    if (spec.always_on_top)
        gtk_window_set_keep_above(window, TRUE);
    if (spec.visible_on_all_workspaces)
        gtk_window_stick(window);

    // A theme the window definition names wins; otherwise follow the desktop when it says anything.
    if (spec.theme)
        theme_portal::apply(*spec.theme);
    else
        apply_desktop_theme_before_first_draw(window);

    // Making the window visible did not show its children; this also shows the content box.
    if (spec.visible)
        gtk_widget_show_all(widget);
    else
        gtk_widget_hide(widget);

    // With focusable true and focus false, the window was told above to refuse focus and so opens
    // without it. A window that is not focusable gets no handler and keeps refusing.
    if (spec.focusable && !spec.focus)
        g_signal_connect(widget, "draw", G_CALLBACK(guarded<accept_focus_on_first_draw>), nullptr);

    // Performed by the loop on a later iteration, once the window exists for the window system.
    const LoopProxy& loop = handle.loop();
    // Each queued task holds its own reference, so the GtkWindow object outlives a close that
    // happens before the task runs.
    auto retained = [window] {
        return std::make_shared<context::GObjectPtr<GtkWindow>>(
            context::GObjectPtr<GtkWindow>::retain(window));
    };
    WindowEventOptions options { spec.transparent, spec.fullscreen };
    ui::run_in_loop_order(loop, [window = retained(), native_id, loop, options] {
        // The reference keeps the object valid but does not mean the window is still in use: one
        // marked by mark_torn_down in the meantime gets no handlers.
        if (!is_torn_down(window->get()))
            wire_window_events(window->get(), native_id, loop, options);
    });
    ui::run_in_loop_order(loop, [window = retained(), skip = spec.skip_taskbar] {
        gtk_window_set_skip_taskbar_hint(window->get(), skip);
        gtk_window_set_skip_pager_hint(window->get(), skip);
    });
    ui::run_in_loop_order(loop, [window = retained(), color = spec.background_color] {
        apply_background_color(window->get(), color);
    });
    connect_bookkeeping(window, record);

    if (const auto& icon = manager.shell_context().default_window_icon)
        set_icon(window, *icon);

    gtk_widget_queue_draw(widget);

    // Until this call the record has no native window, so gtk_window() on it gives null during the
    // build.
    record->set_native(window, GTK_BOX(box), native_id);
    return NativeWindow { window, GTK_BOX(box), native_id };
}

// Only the presence of a non-null value counts; the mark is not taken back anywhere here.
void mark_torn_down(GtkWindow* window)
{
    g_object_set_data(G_OBJECT(window), k_torn_down_key, GINT_TO_POINTER(1));
}

bool is_torn_down(GtkWindow* window)
{
    return g_object_get_data(G_OBJECT(window), k_torn_down_key) != nullptr;
}

// Can be called repeatedly: the earlier provider is removed before a new one is added, so style
// sheets do not pile up. Without a colour the stored value and the provider both go, and the
// theme's background shows again.
void apply_background_color(GtkWindow* window, const std::optional<context::Color>& color)
{
    if (color)
        g_object_set_data_full(G_OBJECT(window), "background_color", new context::Color(*color),
            [](gpointer data) { delete static_cast<context::Color*>(data); });
    else
        g_object_set_data(G_OBJECT(window), "background_color", nullptr);

    GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
    if (auto* previous
        = static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(window), k_css_provider_key))) {
        gtk_style_context_remove_provider(style, previous);
        g_object_set_data(G_OBJECT(window), k_css_provider_key, nullptr);
    }
    if (!color)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    const std::string css = background_css(*color);
    gtk_css_provider_load_from_data(provider, css.c_str(), static_cast<gssize>(css.size()), nullptr);
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider), k_css_priority_application);
    // Hands the creation reference to the window, which releases it when the entry is replaced or
    // the window is finalized. The style context keeps its own reference.
    g_object_set_data_full(G_OBJECT(window), k_css_provider_key, provider, g_object_unref);
}

// Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Clamping
// comes before the cast because converting an out-of-range double to int is undefined; 1e12 and
// infinity both give 2147483647. NaN passes through a clamp unchanged, hence its own check.
int to_pixels(double logical)
{
    if (std::isnan(logical))
        return 0;
    const double rounded = std::round(logical);
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(std::clamp(rounded, low, high));
}

// A limit given for one axis switches on the hint for both, so the other axis needs a harmless
// value: a minimum width of 300 alone gives a minimum of 300 by 0.
SizeHints size_hints(const context::WindowSpec& spec)
{
    SizeHints hints;
    constexpr int largest = std::numeric_limits<std::int32_t>::max();
    hints.geometry.min_width = spec.min_width ? to_pixels(*spec.min_width) : 0;
    hints.geometry.min_height = spec.min_height ? to_pixels(*spec.min_height) : 0;
    hints.geometry.max_width = spec.max_width ? to_pixels(*spec.max_width) : largest;
    hints.geometry.max_height = spec.max_height ? to_pixels(*spec.max_height) : largest;
    int mask = 0;
    if (spec.min_width || spec.min_height)
        mask |= GDK_HINT_MIN_SIZE;
    if (spec.max_width || spec.max_height)
        mask |= GDK_HINT_MAX_SIZE;
    hints.mask = static_cast<GdkWindowHints>(mask);
    return hints;
}

Placement place_window(const context::WindowSpec& spec, const std::optional<Rect>& work_area)
{
    const SizeHints hints = size_hints(spec);
    // The minimum wins when the limits contradict each other: 500 with a minimum of 400 and a
    // maximum of 300 gives 400. std::clamp would be undefined for such limits.
    auto clamp_size = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    Placement placement;
    placement.width = clamp_size(to_pixels(spec.width), hints.geometry.min_width, hints.geometry.max_width);
    placement.height
        = clamp_size(to_pixels(spec.height), hints.geometry.min_height, hints.geometry.max_height);
    if (spec.x && spec.y) {
        placement.x = to_pixels(*spec.x);
        placement.y = to_pixels(*spec.y);
    }
    // Without a known work area, centering and overflow prevention are both skipped.
    if (!work_area)
        return placement;

    Rect area = *work_area;
    if (spec.prevent_overflow) {
        if (const auto* margin = std::get_if<context::Margin>(&*spec.prevent_overflow)) {
            // The cap of 2^30 keeps the unsigned margin within int, so the subtraction below
            // cannot overflow.
            const int margin_width = static_cast<int>(std::min<std::uint32_t>(margin->width, 1u << 30));
            const int margin_height = static_cast<int>(std::min<std::uint32_t>(margin->height, 1u << 30));
            // The origin stays put, so the margin is taken from the right and bottom. Centering
            // further down uses the reduced area too: 1920 with a margin of 20 leaves 1900, and a
            // window 800 wide goes to x = 550.
            area.width = std::max(0, area.width - margin_width);
            area.height = std::max(0, area.height - margin_height);
        }
        // A margin or a plain true asks for the window to be kept inside; an explicit false does
        // not.
        const bool stays
            = !std::holds_alternative<bool>(*spec.prevent_overflow) || std::get<bool>(*spec.prevent_overflow);
        if (stays) {
            // Shrinking comes first: it keeps the upper bound of the clamps below from falling
            // under the lower one. In an area from 0 to 1920, a window 800 wide requested at x =
            // 1500 moves to 1120.
            placement.width = std::min(placement.width, area.width);
            placement.height = std::min(placement.height, area.height);
            if (placement.x && placement.y) {
                placement.x = std::clamp(*placement.x, area.x, area.x + area.width - placement.width);
                placement.y = std::clamp(*placement.y, area.y, area.y + area.height - placement.height);
            }
        }
    }
    // Centering replaces a requested position. A window larger than the area overhangs evenly:
    // 1200 in 1000 starts 100 before the area's edge.
    if (spec.center) {
        placement.x = area.x + (area.width - placement.width) / 2;
        placement.y = area.y + (area.height - placement.height) / 2;
    }
    return placement;
}

// Buttons follow the colon, which puts them at the right end of the bar, for example
// "menu:minimize,maximize,close". `resizable` is passed separately because it can change after the
// spec was written.
std::string header_layout(const context::WindowSpec& spec, bool resizable)
{
    std::string buttons;
    auto add = [&](const char* name) {
        if (!buttons.empty())
            buttons += ',';
        buttons += name;
    };
    if (spec.minimizable)
        add("minimize");
    if (resizable && spec.maximizable)
        add("maximize");
    if (spec.closable)
        add("close");
    return "menu:" + buttons;
}

// CSS takes the colour channels as 0 to 255 but alpha as 0 to 1, so an alpha of 51 is written as
// 0.2.
std::string background_css(const context::Color& color)
{
    return "window { background-color: rgba(" + std::to_string(color.r) + ", " + std::to_string(color.g)
        + ", " + std::to_string(color.b) + ", " + format_number(color.a / 255.0) + "); }";
}

} // namespace corvane::host
