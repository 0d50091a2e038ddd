#include "host/policies/page_recovery.hpp"

#include "context/support/glib_ptr.hpp"
#include "context/support/url.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/policies/crash_budget.hpp"
#include "host/policies/hang_watch.hpp"
#include "host/policies/load_failure.hpp"
#include "host/policies/load_retries.hpp"
#include "host/policies/recovery_page.hpp"
#include "host/policies/shared_handler.hpp"

#include <gio/gio.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace corvane::host {

static_assert(k_webkit_network_failed == WEBKIT_NETWORK_ERROR_FAILED);
static_assert(k_webkit_network_transport == WEBKIT_NETWORK_ERROR_TRANSPORT);
static_assert(k_webkit_network_unknown_protocol == WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL);
static_assert(k_webkit_network_cancelled == WEBKIT_NETWORK_ERROR_CANCELLED);
static_assert(k_webkit_network_file_does_not_exist == WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST);
static_assert(
    k_webkit_policy_frame_load_interrupted == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
static_assert(k_webkit_plugin_will_handle_load == WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);

namespace {

std::optional<std::string> origin_of(const char* address)
{
    if (!address)
        return std::nullopt;
    auto url = context::parse_url(address);
    if (!url)
        return std::nullopt;
    return url->origin();
}

LoadErrorDomain domain_of(const GError* error)
{
    if (error->domain == WEBKIT_NETWORK_ERROR)
        return LoadErrorDomain::WebKitNetwork;
    if (error->domain == WEBKIT_POLICY_ERROR)
        return LoadErrorDomain::WebKitPolicy;
    if (error->domain == WEBKIT_PLUGIN_ERROR)
        return LoadErrorDomain::WebKitPlugin;
    if (error->domain == G_IO_ERROR)
        return LoadErrorDomain::Io;
    if (error->domain == G_RESOLVER_ERROR)
        return LoadErrorDomain::Resolver;
    return LoadErrorDomain::Other;
}

// The recovery state of one web view. The widget's signal connections own it, so it lives as long
// as the widget's handlers; the widget itself is only pointed at, and forgotten at "destroy".
class PageRecovery : public std::enable_shared_from_this<PageRecovery> {
public:
    PageRecovery(WebKitWebView* widget, std::optional<std::string> store_origin)
        : m_widget(widget)
        , m_store_origin(std::move(store_origin))
    {
    }
    PageRecovery(const PageRecovery&) = delete;
    PageRecovery& operator=(const PageRecovery&) = delete;
    ~PageRecovery() { stop(); }

    void watch_network();
    // Sends the page a probe every HangWatch::k_probe_interval, for as long as the widget lives.
    void watch_responsiveness();
    bool on_load_failed(const char* failing_uri, const GError* error);
    bool on_certificate_failed(const char* failing_uri, GTlsCertificateFlags faults);
    void on_load_changed(WebKitLoadEvent event);
    void on_process_terminated(WebKitWebProcessTerminationReason reason);
    void on_network_changed(bool available);
    void on_retry_due();
    // The heartbeat: a probe to the page, or the end of a process that kept the last one waiting.
    void on_probe_due();
    void on_probe_answered(unsigned probe) { m_hangs.answered(probe); }
    // Navigate › Reload: a page whose process cannot run the reload script is reloaded in a new
    // one at once. True when it was.
    bool reload_if_unresponsive();
    // Navigate › Reload: a page standing in for an address that failed or crashed loads that
    // address again. True when it was such a page.
    bool reload_stand_in();
    // The widget is going: no more timers, no more network news, no more loads.
    void stop();

private:
    void show(const std::string& html, const std::string& address);
    void schedule_retry(std::chrono::milliseconds delay);
    void cancel_retry();
    void reload();
    // Ends the hung process; the page comes back as after a crash, within the same budget.
    void end_hung_process();
    // The web content process of `address` went: `page` says so and reloads, within CrashBudget.
    void recover_dead_page(RecoveryPage page, const std::string& address);
    std::string current_address() const;

    WebKitWebView* m_widget; // not owned; null once the widget is destroyed
    const std::optional<std::string> m_store_origin;
    LoadRetries m_retries;
    CrashBudget m_crashes;
    HangWatch m_hangs;
    guint m_retry_source = 0;
    guint m_heartbeat_source = 0;
    // The load of a page standing in for an address that failed or crashed (ours, or WebKit's own
    // error page): asked for, then under way, until it finishes. A failed load still reports its
    // own "finished" after "load-failed", before the stand-in's starts.
    enum class StandInLoad { None, Requested, Loading };
    StandInLoad m_stand_in_load = StandInLoad::None;
    // The address the page shown (or being loaded) stands in for; none while an ordinary page is up.
    std::optional<std::string> m_stand_in_for;
    bool m_reload_when_shown = false; // a crash page that reloads once it is up
    context::GObjectPtr<GNetworkMonitor> m_monitor;
    gulong m_network_handler = 0;
};

using WeakRecovery = std::weak_ptr<PageRecovery>;

// The script world of the probes, apart from the page's scripts and the bridge's.
constexpr const char* k_probe_world = "corvane-probe";

struct Probe {
    WeakRecovery recovery;
    unsigned number;
};

void on_probe_finished(GObject* widget, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<Probe> probe(static_cast<Probe*>(data));
    GError* raw_error = nullptr;
    auto value = context::GObjectPtr<JSCValue>::adopt(
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(widget), result, &raw_error));
    context::GErrorPtr error(raw_error);
    if (auto recovery = probe->recovery.lock())
        recovery->on_probe_answered(probe->number);
}

void PageRecovery::show(const std::string& html, const std::string& address)
{
    m_stand_in_load = StandInLoad::Requested;
    m_stand_in_for = address;
    // In place of the address, and based on it: the back-forward list keeps the address and the
    // page's own reload (its button) reloads it. The page is ours and loads nothing, so sharing
    // the store's origin gives nothing away.
    webkit_web_view_load_alternate_html(m_widget, html.c_str(), address.c_str(), address.c_str());
}

bool PageRecovery::on_load_failed(const char* failing_uri, const GError* error)
{
    if (!m_widget || !failing_uri || !error)
        return false;
    const LoadErrorDomain domain = domain_of(error);
    const LoadFailure failure = classify_load_failure(domain, error->code);
    if (!shows_offline_page(failure, failing_uri, m_store_origin)) {
        if (webkit_shows_error_page(domain, error->code)) {
            // WebKit's own error page, loaded in place of the address as ours are.
            m_stand_in_load = StandInLoad::Requested;
            m_stand_in_for = failing_uri;
        }
        return false;
    }
    g_debug("%s could not be reached (%s): showing the offline page", failing_uri, error->message);
    show(render_recovery_page(RecoveryPage::Unreachable), failing_uri);
    schedule_retry(m_retries.load_failed(RetryCause::Unreachable));
    return true;
}

bool PageRecovery::on_certificate_failed(const char* failing_uri, GTlsCertificateFlags faults)
{
    // Another site's faulty certificate gets WebKit's error page, through "load-failed".
    if (!m_widget || !failing_uri || !m_store_origin || origin_of(failing_uri) != m_store_origin)
        return false;
    g_debug("the certificate of %s failed the check (flags 0x%x): showing the certificate page", failing_uri,
        static_cast<unsigned>(faults));
    // Nothing is ever let past the fault: the page only tries the same check again.
    show(render_certificate_page(faults), failing_uri);
    schedule_retry(m_retries.load_failed(RetryCause::CertificateFault));
    return true;
}

void PageRecovery::on_load_changed(WebKitLoadEvent event)
{
    if (!m_widget)
        return;
    if (m_stand_in_load == StandInLoad::Requested) {
        if (event == WEBKIT_LOAD_STARTED)
            m_stand_in_load = StandInLoad::Loading;
        return;
    }
    if (m_stand_in_load == StandInLoad::Loading) {
        if (event != WEBKIT_LOAD_FINISHED)
            return;
        m_stand_in_load = StandInLoad::None;
        if (std::exchange(m_reload_when_shown, false))
            reload();
        return;
    }
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        // The customer (or a retry) is loading something: no retry may cut into it. Should it fail
        // too, the failure schedules the next one.
        cancel_retry();
        break;
    case WEBKIT_LOAD_COMMITTED:
        // Another document replaced the stand-in (a load that stops before this leaves it shown).
        m_stand_in_for.reset();
        m_retries.page_committed();
        break;
    default:
        break;
    }
}

void PageRecovery::on_process_terminated(WebKitWebProcessTerminationReason reason)
{
    // The shell ending the process on exit is no crash.
    if (!m_widget || reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API)
        return;
    g_debug("the web content process ended (reason %d)", static_cast<int>(reason));
    recover_dead_page(RecoveryPage::Crashed, current_address());
}

std::string PageRecovery::current_address() const
{
    const char* current = webkit_web_view_get_uri(m_widget);
    return current ? current : "";
}

void PageRecovery::recover_dead_page(RecoveryPage page, const std::string& address)
{
    cancel_retry();
    m_hangs.forget();
    if (address.empty())
        return; // nothing was shown; the next load starts a new process by itself
    const bool reload_now = m_crashes.spend(CrashBudget::Clock::now());
    g_debug("%s: %s", address.c_str(),
        reload_now ? "reloading it" : "stopped too often, waiting for the customer");
    m_reload_when_shown = reload_now;
    show(render_recovery_page(reload_now ? page : RecoveryPage::CrashedRepeatedly), address);
}

void PageRecovery::end_hung_process()
{
    g_debug("the web content process kept a probe waiting for %lld s: ending it",
        static_cast<long long>(HangWatch::k_hang_limit.count()));
    // WebKit forgets the address with the process. The end is reported to our handler as the
    // shell's own, which it leaves alone.
    const std::string address = current_address();
    webkit_web_view_terminate_web_process(m_widget);
    recover_dead_page(RecoveryPage::Unresponsive, address);
}

bool PageRecovery::reload_if_unresponsive()
{
    if (!m_widget
        || !m_hangs.blocks_reload(
            HangWatch::Clock::now(), webkit_web_view_get_is_web_process_responsive(m_widget) != FALSE))
        return false;
    g_debug("Reload of a page whose process does not answer: ending the process");
    cancel_retry();
    m_hangs.forget();
    const std::string address = current_address();
    webkit_web_view_terminate_web_process(m_widget);
    if (!address.empty())
        webkit_web_view_load_uri(m_widget, address.c_str());
    return true;
}

void PageRecovery::on_probe_due()
{
    if (!m_widget)
        return;
    const auto now = HangWatch::Clock::now();
    if (m_hangs.hung(now)) {
        end_hung_process();
        return;
    }
    if (m_hangs.blocks_reload(now, true))
        g_debug("the web content process has kept a probe waiting for over %lld s: Reload ends it",
            static_cast<long long>(HangWatch::k_reload_limit.count()));
    const char* current = webkit_web_view_get_uri(m_widget);
    if (!m_hangs.probe_due() || !current || !*current)
        return;
    const unsigned number = m_hangs.probe_sent(now);
    // In a script world of its own, out of the page's sight; any end of it (even an error of a
    // process that went meanwhile) is an answer.
    webkit_web_view_evaluate_javascript(m_widget, "0", -1, k_probe_world, nullptr, nullptr,
        guarded<on_probe_finished>, new Probe { weak_from_this(), number });
}

void PageRecovery::on_network_changed(bool available)
{
    if (!m_widget || !available || !m_retries.network_back())
        return;
    cancel_retry();
    reload();
}

void PageRecovery::on_retry_due()
{
    m_retry_source = 0;
    if (m_widget && m_retries.waiting())
        reload();
}

bool PageRecovery::reload_stand_in()
{
    if (!m_widget || !m_stand_in_for)
        return false;
    cancel_retry();
    reload();
    return true;
}

void PageRecovery::schedule_retry(std::chrono::milliseconds delay)
{
    cancel_retry();
    g_debug("trying the store again in %lld ms", static_cast<long long>(delay.count()));
    m_retry_source = g_timeout_add_full(
        G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()),
        [](gpointer data) -> gboolean {
            try {
                if (auto recovery = static_cast<WeakRecovery*>(data)->lock())
                    recovery->on_retry_due();
            } catch (...) {
                // Nothing to undo: the next failure or the customer tries again.
            }
            return G_SOURCE_REMOVE;
        },
        new WeakRecovery(weak_from_this()), [](gpointer data) { delete static_cast<WeakRecovery*>(data); });
}

void PageRecovery::cancel_retry()
{
    if (m_retry_source != 0)
        g_source_remove(std::exchange(m_retry_source, 0));
}

void PageRecovery::reload()
{
    g_debug("reloading %s", webkit_web_view_get_uri(m_widget));
    // A stand-in page is loaded in place of the address that failed or crashed: WebKit's reload
    // loads that address. (The page's own location is not always the address: WebKit's error
    // pages are documents of their own.)
    webkit_web_view_reload(m_widget);
}

void PageRecovery::watch_responsiveness()
{
    m_heartbeat_source = g_timeout_add_full(
        G_PRIORITY_DEFAULT,
        static_cast<guint>(std::chrono::milliseconds(HangWatch::k_probe_interval).count()),
        [](gpointer data) -> gboolean {
            return guard_c_boundary("page heartbeat", G_SOURCE_CONTINUE, [&] {
                if (auto recovery = static_cast<WeakRecovery*>(data)->lock())
                    recovery->on_probe_due();
                return G_SOURCE_CONTINUE;
            });
        },
        new WeakRecovery(weak_from_this()), [](gpointer data) { delete static_cast<WeakRecovery*>(data); });
}

void PageRecovery::watch_network()
{
    m_monitor = context::GObjectPtr<GNetworkMonitor>::retain(g_network_monitor_get_default());
    if (!m_monitor)
        return;
    m_network_handler = g_signal_connect_data(
        m_monitor.get(), "network-changed",
        G_CALLBACK(+[](GNetworkMonitor*, gboolean available, gpointer data) {
            try {
                if (auto recovery = static_cast<WeakRecovery*>(data)->lock())
                    recovery->on_network_changed(available != FALSE);
            } catch (...) {
                // The next scheduled retry still comes.
            }
        }),
        new WeakRecovery(weak_from_this()),
        [](gpointer data, GClosure*) { delete static_cast<WeakRecovery*>(data); }, GConnectFlags {});
}

void PageRecovery::stop()
{
    m_widget = nullptr;
    cancel_retry();
    if (m_heartbeat_source != 0)
        g_source_remove(std::exchange(m_heartbeat_source, 0));
    if (m_network_handler != 0 && m_monitor)
        g_signal_handler_disconnect(m_monitor.get(), std::exchange(m_network_handler, 0));
}

PageRecovery& recovery_of(gpointer data)
{
    return connected_state<PageRecovery>(data);
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error, gpointer data)
{
    try {
        return recovery_of(data).on_load_failed(failing_uri, error) ? TRUE : FALSE;
    } catch (...) {
        return FALSE; // WebKit's own error page then
    }
}

gboolean on_certificate_failed(
    WebKitWebView*, gchar* failing_uri, GTlsCertificate*, GTlsCertificateFlags faults, gpointer data)
{
    try {
        return recovery_of(data).on_certificate_failed(failing_uri, faults) ? TRUE : FALSE;
    } catch (...) {
        return FALSE; // WebKit's own error page then: no way past the fault either
    }
}

void on_recovery_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data)
{
    try {
        recovery_of(data).on_load_changed(event);
    } catch (...) {
        // A page that could not be followed: the next load event or failure catches up.
    }
}

void on_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data)
{
    try {
        recovery_of(data).on_process_terminated(reason);
    } catch (...) {
        // The view stays as WebKit left it; Reload still works.
    }
}

// Where a web view keeps its recovery state for the Navigate menu's Reload.
constexpr const char* k_recovery_key = "corvane-page-recovery";

void on_destroy(GtkWidget*, gpointer data)
{
    recovery_of(data).stop();
}

// The recovery state `widget` keeps, while it lives.
std::shared_ptr<PageRecovery> recovery_of_widget(WebKitWebView* widget)
{
    auto* weak
        = widget ? static_cast<WeakRecovery*>(g_object_get_data(G_OBJECT(widget), k_recovery_key)) : nullptr;
    return weak ? weak->lock() : nullptr;
}

} // namespace

void connect_page_recovery(WebKitWebView* widget, const std::string& store_address)
{
    auto recovery = std::make_shared<PageRecovery>(widget, origin_of(store_address.c_str()));
    recovery->watch_network();
    recovery->watch_responsiveness();
    g_object_set_data_full(G_OBJECT(widget), k_recovery_key, new WeakRecovery(recovery),
        [](gpointer data) { delete static_cast<WeakRecovery*>(data); });
    connect_sharing(widget, "load-failed", on_load_failed, recovery);
    connect_sharing(widget, "load-failed-with-tls-errors", on_certificate_failed, recovery);
    connect_sharing(widget, "load-changed", on_recovery_load_changed, recovery);
    connect_sharing(widget, "web-process-terminated", on_process_terminated, recovery);
    connect_sharing(widget, "destroy", on_destroy, recovery);
}

bool reload_if_unresponsive(WebKitWebView* widget)
{
    auto recovery = recovery_of_widget(widget);
    return recovery && recovery->reload_if_unresponsive();
}

bool reload_failed_address(WebKitWebView* widget)
{
    auto recovery = recovery_of_widget(widget);
    return recovery && recovery->reload_stand_in();
}

} // namespace corvane::host
