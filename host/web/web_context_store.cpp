/*
 * Creates WebKit contexts and decides which web views share one. A web view joins with its label
 * and receives an entry, asks the claim methods whether it should do a once-per-context step, and
 * leaves when its widget is gone. Persistent entries stay in a map keyed by the optional data
 * directory. One mutex guards the map, the labels and the claim flags, so at most one caller is
 * told to do a given step. The free functions at the end prepare and apply a proxy.
 */
#include "host/web/web_context_store.hpp"

#include "host/policies/download_notice.hpp"
#include "host/policies/downloads.hpp"
#include "host/web/cookie_file.hpp"
#include "host/web/data_directory.hpp"
#include "host/web/web_sandbox.hpp"

#include <webkit2/webkit2.h>

#include <utility>

namespace corvane::host {

namespace {

// Readies the website data kept in `directory` before WebKit's network process reads it, and says
// once what of it would be lost: WebKit and libsoup drop what they cannot write without a word.
void prepare_website_data(const std::filesystem::path& directory)
{
    mend_cut_cookie_line(directory / "cookies");
    if (auto loss = website_data_loss(directory))
        g_warning("%s", loss->c_str());
}

} // namespace

WebContextStore& WebContextStore::shared()
{
    // Initialisation of a local static is thread-safe, and as the object is never deleted, no
    // destructor runs at process exit.
    static WebContextStore* store = new WebContextStore; // contexts live for the process
    return *store;
}

std::shared_ptr<WebContextStore::Entry> WebContextStore::join(Persistence persistence,
    const std::optional<std::filesystem::path>& data_directory, const std::string& webview_label,
    bool automation_requested)
{
    std::lock_guard lock(m_mutex);
    if (persistence == Persistence::Ephemeral) {
        auto entry = create(persistence, std::nullopt, automation_requested);
        entry->webview_labels.insert(webview_label);
        // Automation sessions belong to the context: the driver's last commands (closing the
        // page, ending the session) must find it after the web view is gone.
        if (entry->automation_allowed)
            m_automation_context = entry;
        return entry;
    }
    // "No directory" is a key of its own. A new key gets an empty slot, filled just below; later
    // joins with an equal key share that entry, and their automation request changes nothing.
    auto& slot = m_entries[data_directory];
    if (!slot)
        slot = create(persistence, data_directory, automation_requested);
    slot->webview_labels.insert(webview_label);
    return slot;
}

// Expects the caller to hold the lock, since it reads and sets `m_created_any`.
std::shared_ptr<WebContextStore::Entry> WebContextStore::create(Persistence persistence,
    const std::optional<std::filesystem::path>& data_directory, bool automation_requested)
{
    auto entry = std::make_shared<Entry>();
    if (persistence == Persistence::Ephemeral) {
        entry->web_context = context::GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_ephemeral());
    } else if (data_directory) {
        prepare_website_data(*data_directory);
        const std::string directory = data_directory->string();
        auto manager = context::GObjectPtr<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new(
            "base-data-directory", directory.c_str(), "base-cache-directory", directory.c_str(), nullptr));
        const std::string cookies = (*data_directory / "cookies").string();
        webkit_cookie_manager_set_persistent_storage(
            webkit_website_data_manager_get_cookie_manager(manager.get()), cookies.c_str(),
            WEBKIT_COOKIE_PERSISTENT_STORAGE_TEXT);
        entry->web_context = context::GObjectPtr<WebKitWebContext>::adopt(
            webkit_web_context_new_with_website_data_manager(manager.get()));
    } else {
        entry->web_context = context::GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new());
    }
    // Connected here, once per context, so web views sharing it do not each add a handler.
    connect_downloads(entry->web_context.get(), announce_download);
    // Web content runs in bubblewrap with a seccomp filter; set before the context's first web
    // process starts, which is when its first web view loads.
    if (web_sandbox_available())
        webkit_web_context_set_sandbox_enabled(entry->web_context.get(), TRUE);
    // The first context created settles this for the process: if it was created without the
    // request, a second one created with it still gets false.
    entry->automation_allowed = automation_requested && !m_created_any;
    m_created_any = true;
    webkit_web_context_set_automation_allowed(entry->web_context.get(), FALSE);
    if (entry->automation_allowed)
        webkit_web_context_set_automation_allowed(entry->web_context.get(), TRUE);
    return entry;
}

// Erasing a label that is not there does nothing.
void WebContextStore::leave(Entry& entry, const std::string& webview_label)
{
    std::lock_guard lock(m_mutex);
    entry.webview_labels.erase(webview_label);
}

bool WebContextStore::claim_scheme(Entry& entry, const std::string& scheme)
{
    std::lock_guard lock(m_mutex);
    return entry.registered_schemes.insert(scheme).second;
}

bool WebContextStore::claim_automation(Entry& entry)
{
    std::lock_guard lock(m_mutex);
    if (!entry.automation_allowed || entry.automation_served)
        return false;
    entry.automation_served = true;
    return true;
}

bool WebContextStore::claim_notifications(Entry& entry)
{
    std::lock_guard lock(m_mutex);
    // The exchange returns the old flag: false on the first call, so the claim succeeds, and true
    // from then on.
    return !std::exchange(entry.notifications_allowed, true);
}

std::set<std::string> WebContextStore::webview_labels(
    const std::optional<std::filesystem::path>& data_directory) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(data_directory);
    // Returns a copy made under the lock. Ephemeral web views are not found here, as their entries
    // are not in the map.
    return found == m_entries.end() ? std::set<std::string> {} : found->second->webview_labels;
}

Result<std::string> proxy_uri(const context::Url& proxy)
{
    const Error invalid("Invalid proxy url");
    if (proxy.scheme != "http" && proxy.scheme != "socks5")
        return invalid;
    auto port = proxy.effective_port();
    if (proxy.host.empty() || !port)
        return invalid;
    return proxy.scheme + "://" + proxy.host + ":" + std::to_string(*port);
}

void apply_proxy(WebKitWebContext* web_context, const std::string& proxy_uri)
{
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy_uri.c_str(), nullptr);
    // The proxy is set on the data manager, so it holds for every web view sharing this context.
    webkit_website_data_manager_set_network_proxy_settings(
        webkit_web_context_get_website_data_manager(web_context), WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
    webkit_network_proxy_settings_free(settings);
}

} // namespace corvane::host
