/*
 * Builds one web view from a window spec and a description, and wires it to its context, its
 * policies and the shell. The build joins a context entry, creates the widget with its own content
 * manager, connects signals, installs scripts and scheme handlers, and only then loads the
 * address, so the first page meets a finished setup. Script messages come back through a callback
 * stored on the widget, tagged with its label and current URI. When the widget is destroyed, a
 * small record tied to its signal takes it out of the context's users and the shell's tables.
 */
#include "host/web/webview_builder.hpp"

#include "context/config/developer_tools.hpp"
#include "context/support/glib_ptr.hpp"
#include "host/compat.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/policies/store_notifications.hpp"
#include "host/policies/webview_policies.hpp"
#include "host/shell_manager.hpp"
#include "host/web/host_webview.hpp"
#include "host/web/ipc_channel_relay_js.hpp"
#include "host/web/ipc_post_message_js.hpp"
#include "host/web/scheme_transport.hpp"
#include "host/web/web_context_store.hpp"
#include "host/window/edge_resize.hpp"

#include <webkit2/webkit2.h>

namespace corvane::host {

namespace {

// The object-data key under which the web view owns its heap copy of the message callback.
constexpr const char* k_script_message_key = "corvane-script-message";
// The script world of the message channel. WebKit offers a message handler to every frame of its
// world and tells the shell nothing about the sender, while the shell attributes each message to
// the page on show: in the page's own world a frame of another origin could speak for the page.
constexpr const char* k_channel_world = "corvane-ipc";

// `data` is the web view, not the content manager that emits the signal; callback and label are
// both read from it. A message that arrives while either is missing is dropped.
void on_script_message(WebKitUserContentManager*, compat::ScriptMessage* message, gpointer data)
{
    auto* webview = WEBKIT_WEB_VIEW(data);
    const auto* callback = static_cast<const ScriptMessageCallback*>(
        g_object_get_data(G_OBJECT(webview), k_script_message_key));
    const char* label = webview_label(webview);
    if (!callback || !*callback || !label)
        return;
    // Read when the message arrives, so it names the page then on show; it is null before anything
    // loads, which the callback sees as an empty string.
    const char* uri = webkit_web_view_get_uri(webview);
    try {
        (*callback)(label, uri ? uri : "", compat::script_message_text(message));
    } catch (...) {
        // A failing handler must not unwind through WebKit; the page simply gets no answer.
    }
}

void apply_settings(WebKitWebView* webview, WebKitWebContext* web_context, const context::WindowSpec& spec)
{
    if (WebKitInputMethodContext* input_method = webkit_web_view_get_input_method_context(webview))
        webkit_input_method_context_set_enable_preedit(input_method, FALSE);
    compat::disable_system_scrollbars(web_context);
    WebKitSettings* settings = webkit_web_view_get_settings(webview);
    webkit_settings_set_enable_webgl(settings, TRUE);
    webkit_settings_set_enable_webaudio(settings, TRUE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
    webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
    webkit_settings_set_enable_page_cache(settings, TRUE);
    // Null makes WebKit use its default user agent.
    webkit_settings_set_user_agent(settings, spec.user_agent ? spec.user_agent->c_str() : nullptr);
    // Only the store developers' build has an inspector, whatever the window's devtools flag says.
    webkit_settings_set_enable_developer_extras(settings, context::developer_tools() ? TRUE : FALSE);
    webkit_settings_set_enable_javascript(settings, spec.javascript_disabled ? FALSE : TRUE);
}

// Adds a document-start script, in the page's own world or, with `world`, in that script world.
void add_script(WebKitUserContentManager* manager, const std::string& source, FrameScope frames,
    const char* world = nullptr)
{
    // Any scope other than the main frame means all frames.
    const auto injected = frames == FrameScope::MainFrame ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME
                                                          : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
    // The two null lists are the allowed and blocked URL patterns; without them the script runs on
    // every page.
    WebKitUserScript* script = world ? webkit_user_script_new_for_world(source.c_str(), injected,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr)
                                     : webkit_user_script_new(source.c_str(), injected,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    // The manager keeps a reference of its own, so the one from the constructor is released right
    // after.
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

void put_into(GtkWidget* container, GtkWidget* widget)
{
    // A box is packed with expand and fill so the web view takes the spare room; a plain add to a
    // box would not expand it.
    if (GTK_IS_BOX(container))
        gtk_box_pack_start(GTK_BOX(container), widget, TRUE, TRUE, 0);
    else
        gtk_container_add(GTK_CONTAINER(container), widget);
}

// Whatever destroys the widget (the page's window.close(), its window going), the web view leaves
// the shell's tables and its web context's list of users; nothing keeps the widget afterwards.
struct Departure {
    // Weak, so a signal connection that lives as long as the widget does not prolong the manager
    // or the record.
    std::weak_ptr<ShellManager> manager;
    std::weak_ptr<HostWebView> record;
    // Strong, because `leave` needs the entry, and the store itself does not keep most ephemeral
    // ones.
    std::shared_ptr<WebContextStore::Entry> entry;
};

void on_webview_destroyed(GtkWidget*, gpointer data)
{
    const auto* departure = static_cast<const Departure*>(data);
    // Holding the record locked keeps its label valid through both calls below, even if the
    // manager drops its own reference.
    auto record = departure->record.lock();
    if (!record)
        return;
    WebContextStore::shared().leave(*departure->entry, record->label());
    if (auto manager = departure->manager.lock())
        manager->forget_webview(*record);
}

void connect_departure(WebKitWebView* webview, const ShellHandle& handle,
    const std::shared_ptr<HostWebView>& record, std::shared_ptr<WebContextStore::Entry> entry)
{
    // The closure owns the `Departure`: the last lambda deletes it when the handler is
    // disconnected or the web view is finalised.
    g_signal_connect_data(
        webview, "destroy", G_CALLBACK(guarded<on_webview_destroyed>),
        new Departure { handle.manager_ptr(), record, std::move(entry) },
        [](gpointer data, GClosure*) { delete static_cast<Departure*>(data); }, GConnectFlags {});
}

// Reads the hooks without moving them, so it must run before `build_webview` moves the schemes out
// of the description; afterwards their names could no longer be relied on.
PolicyOptions policy_options(const ShellHandle& handle, const context::WindowSpec& spec,
    const std::string& label, const WebviewDescription& description)
{
    const WebviewHooks& hooks = description.hooks;
    PolicyOptions options;
    options.loop = handle.loop();
    options.store_address = description.address.value_or("");
    if (hooks.navigation_rule) {
        // The rule is captured by copy, so it stays usable once the description is gone. It sees
        // the address as text, and its true or false becomes Allow or Refuse.
        options.navigation_rule = [rule = hooks.navigation_rule](const context::Url& target) {
            return rule(target.text) ? NavigationVerdict::Allow : NavigationVerdict::Refuse;
        };
    }
    if (hooks.on_page_load) {
        options.page_load_hook = [hook = hooks.on_page_load, label](PageLoadEvent event,
                                     const std::string& uri) { hook(label, event, uri); };
    }
    options.file_drops = spec.drag_drop_enabled ? FileDrops::Reported : FileDrops::Ignored;
    for (const auto& scheme : hooks.schemes)
        options.own_schemes.push_back(scheme.name);
    return options;
}

} // namespace

// The one error returned from here is a refused proxy; past that check the build runs to the end.
Result<void> build_webview(const ShellHandle& handle, const context::WindowSpec& spec,
    const std::shared_ptr<HostWebView>& record, GtkWidget* container, WebviewDescription description)
{
    const std::string& label = record->label();

    // Checked before the web context is joined, so a refused proxy leaves no trace in the store.
    std::optional<std::string> proxy;
    if (spec.proxy_url)
        proxy = CORVANE_TRY(proxy_uri(*spec.proxy_url));

    WebContextStore& store = WebContextStore::shared();
    auto entry = store.join(
        description.persistence, description.data_directory, label, automation::requested_by_environment());
    WebKitWebContext* web_context = entry->web_context.get();
    if (proxy)
        apply_proxy(web_context, *proxy);
    // Before the context's first web process starts, which asks for them.
    if (description.address && store.claim_notifications(*entry))
        allow_store_notifications(web_context, *description.address);

    // One content manager per web view, so scripts and message handlers stay separate even between
    // web views that share a context.
    auto content_manager
        = context::GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    auto policies = context::GObjectPtr<WebKitWebsitePolicies>::adopt(
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
    // These properties can only be given at construction, so the context entry, content manager
    // and policies have to exist first.
    auto widget = context::GObjectPtr<WebKitWebView>::adopt(
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content_manager.get(),
            "is-controlled-by-automation", entry->automation_allowed ? TRUE : FALSE, "website-policies",
            policies.get(), "web-context", web_context, nullptr)));
    WebKitWebView* webview = widget.get();
    record->set_widget(webview);
    // Connected as soon as the widget exists, so its label leaves the store however early it is
    // destroyed.
    connect_departure(webview, handle, record, entry);

    // Transparency wins: a background colour given along with it is ignored.
    if (spec.transparent) {
        GdkRGBA clear { 0, 0, 0, 0 };
        webkit_web_view_set_background_color(webview, &clear);
    } else if (spec.background_color) {
        const auto& color = *spec.background_color;
        // GDK wants channels from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
        GdkRGBA rgba { color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0 };
        webkit_web_view_set_background_color(webview, &rgba);
    }

    apply_settings(webview, web_context, spec);

    // Policies of the web view: navigation, page loads (whose first commit runs the queued
    // scripts), close, history buttons and, when enabled, file drops.
    connect_webview_policies(webview, record, policy_options(handle, spec, label, description));

    compat::register_script_message_handler(content_manager.get(), "ipc", k_channel_world);
    if (description.hooks.on_script_message) {
        // Stored before the signal is connected, so the handler finds it; the web view deletes it
        // when finalised or when the key is replaced.
        g_object_set_data_full(G_OBJECT(webview), k_script_message_key,
            new ScriptMessageCallback(std::move(description.hooks.on_script_message)),
            [](gpointer data) { delete static_cast<ScriptMessageCallback*>(data); });
        // Tied to the web view's lifetime: the handler is disconnected when the web view goes,
        // even if the content manager outlives it.
        g_signal_connect_object(content_manager.get(), "script-message-received::ipc",
            G_CALLBACK(guarded<on_script_message>), webview, GConnectFlags {});
    }

    // Succeeds for one web view of the entry at most, so a second window on the same context does
    // not serve sessions again.
    if (store.claim_automation(*entry))
        automation::serve_sessions(web_context, webview, std::move(description.automation_info));

    put_into(container, GTK_WIDGET(webview));
    // The web view owns this copy of the label. Script messages are delivered only once it is set,
    // so it comes before the load.
    g_object_set_data_full(G_OBJECT(webview), k_webview_label_key, g_strdup(label.c_str()), g_free);

    add_script(
        content_manager.get(), std::string(k_ipc_channel_relay_js), FrameScope::MainFrame, k_channel_world);
    // No world is named, so this one runs in the page's own world, unlike the relay above. Both
    // are added ahead of the caller's scripts.
    add_script(content_manager.get(), std::string(k_ipc_post_message_js), FrameScope::MainFrame);
    for (const auto& script : description.hooks.init_scripts)
        add_script(content_manager.get(), script.source, script.frames);

    for (auto& scheme : description.hooks.schemes) {
        // Copied first, because the move on the next line takes the scheme's name with it.
        std::string name = scheme.name;
        attach_scheme_handler(webview, std::move(scheme));
        // Each web view attaches its own handler, but the context registers a name once: a second
        // window on the same directory attaches and skips the registration.
        if (store.claim_scheme(*entry, name))
            register_scheme(web_context, name);
    }

    // Comes after scripts, policies and schemes, so they already apply to the first page. Without
    // an address nothing is loaded here.
    if (description.address)
        webkit_web_view_load_uri(webview, description.address->c_str());

    gtk_widget_show_all(GTK_WIDGET(webview));
    if (spec.focus)
        gtk_widget_grab_focus(GTK_WIDGET(webview));

    edge_resize::attach_to_webview(GTK_WIDGET(webview));
    return {};
}

} // namespace corvane::host
