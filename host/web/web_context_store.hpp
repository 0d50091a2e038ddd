#pragma once

#include "context/support/glib_ptr.hpp"
#include "context/support/result.hpp"
#include "context/support/url.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

namespace corvane::host {

// The WebKit contexts of the process, one per data directory (or one for "no directory"), shared
// by the web views that use that directory. Entries live for the process; each names the web
// views that use it now. Thread-safe.
class WebContextStore {
public:
    struct Entry {
        context::GObjectPtr<WebKitWebContext> web_context;
        bool automation_allowed = false;
        // Guarded by the store's lock.
        std::set<std::string> webview_labels;
        std::set<std::string> registered_schemes;
        bool automation_served = false;
        bool notifications_allowed = false;
    };

    enum class Persistence { Persistent, Ephemeral };

    // The process's store.
    static WebContextStore& shared();

    // The context for `data_directory`, created on first use, with `webview_label` recorded as one
    // of its users. An ephemeral context is always new and kept out of the store, but for the one
    // that automation is allowed on, which stays for the process as the others do.
    // `automation_requested`: the environment asks for automation; only the first context of the
    // process gets it. UI thread (it creates WebKit objects).
    std::shared_ptr<Entry> join(Persistence persistence,
        const std::optional<std::filesystem::path>& data_directory, const std::string& webview_label,
        bool automation_requested);

    // `webview_label` no longer uses the entry's context (its web view is gone). The context stays.
    void leave(Entry& entry, const std::string& webview_label);

    // True the first time `scheme` is claimed for the entry's context: the caller registers it then.
    bool claim_scheme(Entry& entry, const std::string& scheme);
    // True once per entry, when automation is allowed: the caller then serves automation sessions.
    bool claim_automation(Entry& entry);
    // True once per entry: the caller then sets the context's initial notification permissions.
    bool claim_notifications(Entry& entry);

    std::set<std::string> webview_labels(const std::optional<std::filesystem::path>& data_directory) const;

private:
    std::shared_ptr<Entry> create(Persistence persistence,
        const std::optional<std::filesystem::path>& data_directory, bool automation_requested);

    mutable std::mutex m_mutex;
    std::map<std::optional<std::filesystem::path>, std::shared_ptr<Entry>> m_entries;
    bool m_created_any = false;
    std::shared_ptr<Entry> m_automation_context; // an ephemeral one, kept for its sessions
};

// The proxy URI WebKit expects for a proxy address: "http://host:port" or "socks5://host:port".
// Anything else fails with "Invalid proxy url".
Result<std::string> proxy_uri(const context::Url& proxy);

// Routes the context's traffic through `proxy_uri` (custom mode, no ignore-host list). UI thread.
void apply_proxy(WebKitWebContext* web_context, const std::string& proxy_uri);

} // namespace corvane::host
