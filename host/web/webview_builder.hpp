#pragma once

#include "context/config/window_spec.hpp"
#include "context/support/result.hpp"
#include "host/web/automation.hpp"
#include "host/web/web_context_store.hpp"
#include "host/web/webview_hooks.hpp"

#include <gtk/gtk.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace corvane::host {

class HostWebView;
class ShellHandle;

// Everything the web view needs beyond its WindowSpec, prepared before any GTK work.
struct WebviewDescription {
    std::optional<std::string> address; // nothing: the web view stays empty ("about:blank")
    std::optional<std::filesystem::path> data_directory; // nothing: WebKit's own default storage
    // Ephemeral: nothing is kept on disk (the window keeps no data, or its directory is in use).
    WebContextStore::Persistence persistence = WebContextStore::Persistence::Persistent;
    WebviewHooks hooks; // with every custom scheme to register, in order
    automation::ApplicationInfo automation_info;
};

// Builds `record`'s WebKitWebView as `spec` defines it inside `container` and starts loading its address.
// Fails with "Invalid proxy url" for a proxy it cannot use. UI thread.
Result<void> build_webview(const ShellHandle& handle, const context::WindowSpec& spec,
    const std::shared_ptr<HostWebView>& record, GtkWidget* container, WebviewDescription description);

} // namespace corvane::host
