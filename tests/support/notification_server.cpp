/*
 * Plays the desktop's notification service on the session bus. start() runs a thread with its own
 * main context, where serve() connects, registers the object and claims the name; D-Bus calls then
 * arrive in on_method_call() on that thread. Notifications go into a list guarded by a mutex, and
 * a condition variable wakes wait_for() on the test's side. The destructor ends the loop and joins
 * the thread before it frees the loop and context.
 */
#include "tests/support/notification_server.hpp"

#include <future>

namespace corvane::testing {

namespace {

constexpr const char* k_name = "org.freedesktop.Notifications";
constexpr const char* k_path = "/org/freedesktop/Notifications";
// GDBus checks incoming calls against this description and refuses a call whose argument types
// differ, so the handler can unpack the parameters without checking them again.
constexpr const char* k_interface_xml = R"xml(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)xml";

// Copies a Notify call's arguments into a record. The id is the one the sender wants replaced, 0
// for a new notification; the caller turns 0 into a fresh id.
ReceivedNotification read_notify(GVariant* parameters)
{
    const gchar* app_name = nullptr;
    guint32 replaces = 0;
    const gchar* icon = nullptr;
    const gchar* summary = nullptr;
    const gchar* body = nullptr;
    GVariantIter* actions = nullptr;
    GVariant* hints = nullptr;
    gint32 timeout = 0;
    // The "&s" strings point into `parameters` and are not freed; the actions iterator and the
    // hints are owned here and released below.
    g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app_name, &replaces, &icon, &summary, &body, &actions,
        &hints, &timeout);
    ReceivedNotification notification;
    notification.id = replaces;
    notification.app_name = app_name;
    notification.summary = summary;
    notification.body = body;
    const gchar* key = nullptr;
    const gchar* label = nullptr;
    // Actions come as a flat list of key, label, key, label. A last key without a label is
    // dropped.
    while (g_variant_iter_next(actions, "&s", &key) && g_variant_iter_next(actions, "&s", &label))
        notification.actions.emplace_back(key, label);
    g_variant_iter_free(actions);
    const gchar* entry = nullptr;
    if (g_variant_lookup(hints, "desktop-entry", "&s", &entry))
        notification.desktop_entry = entry;
    g_variant_unref(hints);
    return notification;
}

} // namespace

std::unique_ptr<FakeNotificationServer> FakeNotificationServer::start()
{
    auto server = std::unique_ptr<FakeNotificationServer>(new FakeNotificationServer);
    server->m_context = g_main_context_new();
    server->m_loop = g_main_loop_new(server->m_context, FALSE);
    std::promise<bool> ready;
    auto started = ready.get_future();
    server->m_thread = std::thread([self = server.get(), &ready] {
        // GDBus delivers method calls to the context that was the thread's default at
        // registration, so this must come before serve().
        g_main_context_push_thread_default(self->m_context);
        ready.set_value(self->serve());
        // Runs even when serve() failed, so that the destructor's quit has a loop to end in both
        // cases.
        g_main_loop_run(self->m_loop);
        self->m_connection.reset();
        // Dispatches what is still pending in the context after the connection is let go.
        while (g_main_context_iteration(self->m_context, FALSE)) { }
        g_main_context_pop_thread_default(self->m_context);
    });
    // Blocks until serve() has answered, so a returned server already owns the name. On failure
    // the destructor stops and joins the thread.
    if (!started.get())
        return nullptr;
    return server;
}

bool FakeNotificationServer::serve()
{
    context::GCharPtr address(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!address)
        return false;
    // A connection of its own, not GLib's shared one for the session bus, so the server is a
    // separate bus client from other code in the test process.
    m_connection
        = context::GObjectPtr<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(address.get(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr));
    if (!m_connection)
        return false;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(k_interface_xml, nullptr);
    static const GDBusInterfaceVTable vtable { &FakeNotificationServer::on_method_call, nullptr, nullptr,
        {} };
    // Registered before the name is requested, so whoever finds the name owned can already call
    // the object.
    const guint registered = g_dbus_connection_register_object(
        m_connection.get(), k_path, node->interfaces[0], &vtable, this, nullptr, nullptr);
    g_dbus_node_info_unref(node);
    if (registered == 0)
        return false;
    // With DO_NOT_QUEUE the bus refuses at once when another owner holds the name, instead of
    // putting this connection in line. A failed call leaves the result at 0, which also counts as
    // failure.
    context::GVariantPtr reply(
        g_dbus_connection_call_sync(m_connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", k_name, 4u /* DO_NOT_QUEUE */),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr));
    guint32 result = 0;
    if (reply)
        g_variant_get(reply.get(), "(u)", &result);
    return result == 1; // primary owner
}

FakeNotificationServer::~FakeNotificationServer()
{
    // Queued into the server's context rather than called from here: a quit that came before
    // g_main_loop_run() would be lost, while a queued one waits until the loop runs.
    g_main_context_invoke(
        m_context,
        [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        m_loop);
    if (m_thread.joinable())
        m_thread.join();
    g_main_loop_unref(m_loop);
    g_main_context_unref(m_context);
}

void FakeNotificationServer::on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
    const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    auto& self = *static_cast<FakeNotificationServer*>(data);
    const std::string name = method;
    if (name == "GetCapabilities") {
        const gchar* capabilities[] = { "actions", "body", nullptr };
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
    } else if (name == "GetServerInformation") {
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(ssss)", "corvane-test-notifications", "corvane", "1", "1.2"));
    } else if (name == "Notify") {
        ReceivedNotification notification = read_notify(parameters);
        {
            std::lock_guard lock(self.m_mutex);
            // A replacement keeps its id and others count up from 1: two new notifications get 1
            // and 2, and one replacing 1 is answered with 1 and recorded as a further entry.
            notification.id = notification.id != 0 ? notification.id : ++self.m_last_id;
        }
        // Answered before it is recorded: a click the test sends once it sees the notification
        // then follows the answer that tells the sender the notification's id.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", notification.id));
        {
            std::lock_guard lock(self.m_mutex);
            self.m_received.push_back(std::move(notification));
        }
        self.m_changed.notify_all();
    } else {
        // CloseNotification gets an empty answer; the recorded list stays as it is and no
        // NotificationClosed signal is sent.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
}

std::optional<ReceivedNotification> FakeNotificationServer::wait_for(
    const std::function<bool(const ReceivedNotification&)>& matches, std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_mutex);
    std::optional<ReceivedNotification> found;
    // The list is searched before the first wait, so earlier arrivals count, and the oldest match
    // wins. `matches` runs with the mutex held and must not call received() or wait_for() on this
    // server.
    m_changed.wait_for(lock, bound, [&] {
        for (const auto& notification : m_received) {
            if (matches(notification)) {
                found = notification;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<ReceivedNotification> FakeNotificationServer::received() const
{
    // Returns a copy made under the lock, as the server thread may be appending.
    std::lock_guard lock(m_mutex);
    return m_received;
}

void FakeNotificationServer::invoke_action(std::uint32_t id, const std::string& key)
{
    // Sent without a destination, so it reaches every client subscribed to the signal, whichever
    // one sent the notification. The id is not checked against the recorded ones.
    g_dbus_connection_emit_signal(m_connection.get(), nullptr, k_path, k_name, "ActionInvoked",
        g_variant_new("(us)", id, key.c_str()), nullptr);
    // Waits until the signal has been written out, not until a client has handled it.
    g_dbus_connection_flush_sync(m_connection.get(), nullptr, nullptr);
}

} // namespace corvane::testing
