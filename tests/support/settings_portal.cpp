/*
 * Serves the Settings interface on a bus from a second thread, which runs serve() from connecting
 * to cleaning up. start() creates the main context and loop and blocks until serve() has made its
 * name request; from then on Read calls are dispatched by that loop. Each Read is either answered
 * at once or, while m_held is set, parked in m_held_reads. m_held_mutex guards both members once
 * the thread runs, and release_answers() needs the loop, so it has to come before stop().
 */
#include "tests/support/settings_portal.hpp"

#include "context/support/glib_ptr.hpp"

namespace corvane::testing {

namespace {

constexpr const char* k_settings_xml = R"(<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
  </interface>
</node>)";

} // namespace

void SettingsPortal::start(const char* bus_address, guint32 color_scheme, bool held)
{
    m_color_scheme = color_scheme;
    m_held = held;
    std::promise<void> owned;
    auto ready = owned.get_future();
    m_context = g_main_context_new();
    m_loop = g_main_loop_new(m_context, FALSE);
    m_thread = std::thread([this, bus_address, &owned] { serve(bus_address, owned); });
    // serve() reads the caller's bus_address and the local promise by reference, so start() must
    // not return before serve() signals.
    ready.wait();
}

void SettingsPortal::wait_for_held_read()
{
    std::unique_lock lock(m_held_mutex);
    m_held_changed.wait(lock, [this] { return !m_held_reads.empty(); });
}

void SettingsPortal::release_answers()
{
    // Clearing m_held and answering the parked Reads happen under one lock, so a Read is either in
    // the list and answered here or arrives later and finds m_held false; none is left waiting
    // between the two.
    g_main_context_invoke(
        m_context,
        [](gpointer data) {
            auto* self = static_cast<SettingsPortal*>(data);
            std::lock_guard lock(self->m_held_mutex);
            self->m_held = false;
            for (GDBusMethodInvocation* invocation : self->m_held_reads)
                self->answer(invocation);
            self->m_held_reads.clear();
            return G_SOURCE_REMOVE;
        },
        this);
}

void SettingsPortal::stop()
{
    // False before start() and after an earlier stop(), so the destructor can follow an explicit
    // stop().
    if (!m_thread.joinable())
        return;
    g_main_loop_quit(m_loop);
    m_thread.join();
}

void SettingsPortal::answer(GDBusMethodInvocation* invocation) const
{
    // The "v" in the format wraps its argument in a variant once more, so a scheme of 1 travels as
    // a variant holding a variant holding uint32 1, and the reader unwraps twice. Returning the
    // value also consumes the invocation.
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(m_color_scheme))));
}

void SettingsPortal::serve(const char* bus_address, std::promise<void>& owned)
{
    // GDBus delivers method calls to the context that is the thread's default when the object is
    // registered, so this push must come before the registration.
    g_main_context_push_thread_default(m_context);
    auto connection
        = context::GObjectPtr<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(bus_address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr));
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(k_settings_xml, nullptr);
    static const GDBusInterfaceVTable vtable { [](GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                                   const gchar*, GVariant*, GDBusMethodInvocation* invocation,
                                                   gpointer data) {
                                                  auto* self = static_cast<SettingsPortal*>(data);
                                                  std::lock_guard lock(self->m_held_mutex);
                                                  if (!self->m_held) {
                                                      self->answer(invocation);
                                                      return;
                                                  }
                                                  // Returning without a reply leaves the caller
                                                  // waiting; the stored invocation is what answer()
                                                  // later completes.
                                                  self->m_held_reads.push_back(invocation);
                                                  self->m_held_changed.notify_all();
                                              },
        nullptr, nullptr, {} };
    // Registered before the name is requested, so a client that finds the name also finds the
    // object behind it.
    g_dbus_connection_register_object(connection.get(), "/org/freedesktop/portal/desktop",
        node->interfaces[0], &vtable, this, nullptr, nullptr);
    context::GVariantPtr reply(g_dbus_connection_call_sync(connection.get(), "org.freedesktop.DBus",
        "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, nullptr));
    owned.set_value();
    g_main_loop_run(m_loop);
    g_dbus_node_info_unref(node);
    connection.reset();
    g_main_context_pop_thread_default(m_context);
    g_main_loop_unref(m_loop);
    g_main_context_unref(m_context);
}

} // namespace corvane::testing
