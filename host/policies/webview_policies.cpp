#include "host/policies/webview_policies.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/policies/desktop_handler.hpp"
#include "host/policies/file_drop_tracker.hpp"
#include "host/policies/link_destination.hpp"
#include "host/policies/page_recovery.hpp"
#include "host/policies/pointer_button_script.hpp"
#include "host/policies/pointer_button_tracker.hpp"
#include "host/policies/store_notifications.hpp"
#include "host/web/host_webview.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Handlers this file deliberately does not connect, so WebKitGTK's defaults apply:
// - "create": a shell web view opens no other view, so window.open and target=_blank links get
//   WebKit's answer of no view and the page stays where it is;
// - "notify::title": the window keeps its configured title whatever the page calls itself;
// - "context-menu" and "print": WebKit's standard menu and print handling are what the store wants.

namespace corvane::host {

namespace {

// Everything the handlers of one web view share. Each signal connection owns a reference, so the
// state lives exactly as long as the widget's handlers; the web view record is only observed.
struct WebViewPolicies {
    std::weak_ptr<HostWebView> webview;
    std::string webview_label;
    std::string window_label;
    PolicyOptions options;
    FileDropTracker drops;
    PointerButtonTracker buttons;

    template <typename Kind> void report_drop(Kind kind) const
    {
        // A loop that has ended drops the report, which is all there is to do then.
        options.loop.post(WebviewEvent { webview_label, window_label, std::move(kind) });
    }
};

using SharedPolicies = std::shared_ptr<WebViewPolicies>;

WebViewPolicies& policies_of(gpointer data)
{
    return **static_cast<SharedPolicies*>(data);
}

template <auto Handler>
void connect(WebKitWebView* widget, const char* signal, const SharedPolicies& policies)
{
    g_signal_connect_data(
        widget, signal, G_CALLBACK(guarded<Handler>), new SharedPolicies(policies),
        [](gpointer data, GClosure*) { delete static_cast<SharedPolicies*>(data); }, GConnectFlags {});
}

// --- navigation -------------------------------------------------------------------------------

// Addresses the view cannot show go to the desktop instead; true when `uri` was one of them.
bool hand_to_desktop(
    GtkWidget* widget, WebKitNavigationAction* action, const gchar* uri, const WebViewPolicies& policies)
{
    const char* scheme = g_uri_peek_scheme(uri); // interned, lower case
    if (!scheme || link_destination(scheme, policies.options.own_schemes) == LinkDestination::WebView)
        return false;
    // A page may not start the customer's programs by itself: only what the customer clicked or
    // typed goes to the desktop, as in a browser.
    if (webkit_navigation_action_is_user_gesture(action))
        open_with_desktop_handler(widget, uri);
    else
        g_debug("a %s: address without the customer's gesture is not handed to the desktop", scheme);
    return true;
}

gboolean on_decide_policy(
    WebKitWebView* widget, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    // Response decisions keep WebKit's default, and so do new-window requests for pages.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION
        && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
    const gchar* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    if (!uri)
        return FALSE;

    auto& policies = policies_of(data);
    // A mail or phone link, in the page or for a new window: the page stays where it is.
    if (hand_to_desktop(GTK_WIDGET(widget), action, uri, policies)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;

    NavigationVerdict verdict = NavigationVerdict::Refuse;
    try {
        verdict = decide_navigation(uri, policies.options.navigation_rule);
    } catch (...) {
        // A rule that fails cannot vouch for the navigation.
    }
    if (verdict == NavigationVerdict::Allow)
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
    return TRUE;
}

// --- page loads --------------------------------------------------------------------------------

void on_load_changed(WebKitWebView* widget, WebKitLoadEvent load_event, gpointer data)
{
    std::optional<PageLoadEvent> stage;
    if (load_event == WEBKIT_LOAD_COMMITTED)
        stage = PageLoadEvent::Started;
    else if (load_event == WEBKIT_LOAD_FINISHED)
        stage = PageLoadEvent::Finished;
    if (!stage)
        return;

    auto& policies = policies_of(data);
    if (policies.options.page_load_hook) {
        const gchar* uri = webkit_web_view_get_uri(widget);
        try {
            policies.options.page_load_hook(*stage, uri ? uri : "");
        } catch (...) {
            // A failing hook must not keep the page's queued scripts from running.
        }
    }
    // Only the first commit finds a queue; later calls find none and do nothing.
    if (*stage == PageLoadEvent::Started) {
        if (auto webview = policies.webview.lock())
            webview->flush_pending_scripts();
    }
}

// --- close -------------------------------------------------------------------------------------

void on_close(WebKitWebView* widget, gpointer data)
{
    auto& policies = policies_of(data);
    auto webview = policies.webview.lock();
    if (webview && webview->close_asked()) {
        // The page agrees to the customer's close of its window; the close procedure ends it.
        policies.options.loop.post(
            PageCloseAnswer { policies.webview_label, policies.window_label, CloseAnswer::Agreed });
        return;
    }
    // The page asked to close (window.close()): the web view goes, the window stays open.
    gtk_widget_destroy(GTK_WIDGET(widget));
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data)
{
    auto& policies = policies_of(data);
    auto webview = policies.webview.lock();
    if (webview && webview->close_asked()
        && webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
        policies.options.loop.post(
            PageCloseAnswer { policies.webview_label, policies.window_label, CloseAnswer::QuestionShown });
    return FALSE; // WebKit shows its own dialog
}

// --- fullscreen ----------------------------------------------------------------------------------

// The menu bars packed beside the web view (its window's bar, above it in the window's box).
void show_menu_bars_beside(GtkWidget* widget, bool shown)
{
    GtkWidget* box = gtk_widget_get_parent(widget);
    if (!GTK_IS_CONTAINER(box))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    for (GList* child = children; child; child = child->next) {
        if (GTK_IS_MENU_BAR(child->data))
            gtk_widget_set_visible(GTK_WIDGET(child->data), shown);
    }
    g_list_free(children);
}

// A video or picture the page shows fullscreen takes the whole screen: the menu bar goes while it
// does. FALSE: WebKit then makes the window fullscreen (or leaves it) as it does by itself.
gboolean on_enter_fullscreen(WebKitWebView* widget, gpointer)
{
    show_menu_bars_beside(GTK_WIDGET(widget), false);
    return FALSE;
}

gboolean on_leave_fullscreen(WebKitWebView* widget, gpointer)
{
    show_menu_bars_beside(GTK_WIDGET(widget), true);
    return FALSE;
}

// --- pointer back/forward buttons ----------------------------------------------------------------

MultiClickLimits multi_click_limits(GtkWidget* widget)
{
    gint time_ms = 0;
    gint distance = 0;
    g_object_get(gtk_widget_get_settings(widget), "gtk-double-click-time", &time_ms,
        "gtk-double-click-distance", &distance, nullptr);
    return { static_cast<std::uint32_t>(time_ms > 0 ? time_ms : 0), distance };
}

// DOM `buttons` bits of the ordinary buttons GDK reports as held.
unsigned held_ordinary_buttons(guint state)
{
    unsigned mask = 0;
    if (state & GDK_BUTTON1_MASK)
        mask |= PointerButtonTracker::dom_buttons_bit(1);
    if (state & GDK_BUTTON2_MASK)
        mask |= PointerButtonTracker::dom_buttons_bit(2);
    if (state & GDK_BUTTON3_MASK)
        mask |= PointerButtonTracker::dom_buttons_bit(3);
    return mask;
}

KeyModifiers key_modifiers(GtkWidget* widget, guint event_state)
{
    // Super usually arrives as a real modifier (Mod4); the keymap names it.
    auto state = static_cast<GdkModifierType>(event_state);
    gdk_keymap_add_virtual_modifiers(gdk_keymap_get_for_display(gtk_widget_get_display(widget)), &state);
    return { (state & GDK_CONTROL_MASK) != 0, (state & GDK_SHIFT_MASK) != 0, (state & GDK_MOD1_MASK) != 0,
        (state & GDK_SUPER_MASK) != 0 };
}

gboolean on_button_event(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    if (!history_dom_button(event->button))
        return FALSE;
    // GDK follows the press of a double or triple click with a 2/3-button press of its own;
    // the press itself has been reported already.
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)
        return FALSE;

    auto& policies = policies_of(data);
    auto webview = policies.webview.lock();
    if (!webview)
        return FALSE;

    PointerButtonEvent pointer;
    if (event->type == GDK_BUTTON_PRESS) {
        pointer.action = PointerAction::Press;
        pointer.click_count = policies.buttons.press(
            event->button, event->time, event->x, event->y, multi_click_limits(widget));
    } else {
        pointer.action = PointerAction::Release;
        pointer.click_count = policies.buttons.release(event->button);
    }
    pointer.button = event->button;
    pointer.x = event->x;
    pointer.y = event->y;
    if (event->window) {
        gint origin_x = 0;
        gint origin_y = 0;
        gdk_window_get_origin(event->window, &origin_x, &origin_y);
        pointer.window_x = origin_x;
        pointer.window_y = origin_y;
    }
    pointer.buttons = held_ordinary_buttons(event->state) | policies.buttons.held_mask();
    pointer.modifiers = key_modifiers(widget, event->state);

    if (auto script = render_pointer_button_script(pointer))
        webview->evaluate_script(std::move(*script)); // its failure in the page is of no concern here
    return FALSE;
}

// --- file drops --------------------------------------------------------------------------------

std::optional<std::vector<std::string>> dropped_paths(GtkSelectionData* selection)
{
    gchar** uris = gtk_selection_data_get_uris(selection);
    if (!uris)
        return std::nullopt;
    std::vector<std::string> paths;
    for (gchar** uri = uris; *uri; ++uri) {
        context::GCharPtr path(g_filename_from_uri(*uri, nullptr, nullptr));
        if (path)
            paths.emplace_back(path.get());
    }
    g_strfreev(uris);
    // A list of links without a single local file is no file drag: it stays with WebKit.
    if (paths.empty())
        return std::nullopt;
    return paths;
}

// Pages are told positions in physical pixels, like every other position the shell reports.
DropPoint physical_point(GtkWidget* widget, gint x, gint y)
{
    const int scale = gtk_widget_get_scale_factor(widget);
    return { x * scale, y * scale };
}

gboolean on_drag_motion(GtkWidget* widget, GdkDragContext*, gint x, gint y, guint, gpointer data)
{
    auto& policies = policies_of(data);
    if (auto over = policies.drops.on_motion(physical_point(widget, x, y)))
        policies.report_drop(std::move(*over));
    return FALSE; // WebKit keeps giving the drag its feedback
}

void on_drag_data_received(
    GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* selection, guint, guint, gpointer data)
{
    auto& policies = policies_of(data);
    if (auto enter = policies.drops.on_data_received(dropped_paths(selection)))
        policies.report_drop(std::move(*enter));
}

void on_drag_leave(GtkWidget*, GdkDragContext*, guint, gpointer data)
{
    auto& shared = *static_cast<SharedPolicies*>(data);
    if (!shared->drops.on_leave())
        return;
    // GTK signals a leave right before a drop; waiting for the next idle moment lets the drop win.
    ui::run_later(
        [weak = std::weak_ptr<WebViewPolicies>(shared)] {
            if (auto policies = weak.lock()) {
                if (auto leave = policies->drops.on_deferred_leave())
                    policies->report_drop(*leave);
            }
        },
        ui::Priority::Idle);
}

gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data)
{
    auto& policies = policies_of(data);
    auto drop = policies.drops.on_drop(physical_point(widget, x, y));
    if (!drop)
        return FALSE;
    // The shell takes the drop: WebKit must not load the dropped file.
    gdk_drop_finish(context, TRUE, time);
    policies.report_drop(std::move(*drop));
    return TRUE;
}

} // namespace

void connect_webview_policies(
    WebKitWebView* widget, const std::shared_ptr<HostWebView>& webview, const PolicyOptions& options)
{
    auto policies = std::make_shared<WebViewPolicies>();
    policies->webview = webview;
    if (webview) {
        policies->webview_label = webview->label();
        policies->window_label = webview->window_label();
    }
    policies->options = options;

    connect<on_decide_policy>(widget, "decide-policy", policies);
    connect<on_load_changed>(widget, "load-changed", policies);
    connect<on_close>(widget, "close", policies);
    connect<on_script_dialog>(widget, "script-dialog", policies);
    connect<on_enter_fullscreen>(widget, "enter-fullscreen", policies);
    connect<on_leave_fullscreen>(widget, "leave-fullscreen", policies);
    connect<on_button_event>(widget, "button-press-event", policies);
    connect<on_button_event>(widget, "button-release-event", policies);
    if (options.file_drops == FileDrops::Reported) {
        connect<on_drag_data_received>(widget, "drag-data-received", policies);
        connect<on_drag_motion>(widget, "drag-motion", policies);
        connect<on_drag_leave>(widget, "drag-leave", policies);
        connect<on_drag_drop>(widget, "drag-drop", policies);
    }
    connect_page_recovery(widget, options.store_address);
    connect_store_notifications(widget, options.store_address);
}

} // namespace corvane::host
