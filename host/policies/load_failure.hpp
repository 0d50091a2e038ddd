#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::host {

// Where the error of a failed page load comes from: WebKit's network, policy and plugin errors,
// GIO's I/O errors (the socket layer reports refused and unreachable connections and timeouts with
// them), GIO's resolver errors (names that do not resolve), or anything else (TLS, download errors).
enum class LoadErrorDomain { WebKitNetwork, WebKitPolicy, WebKitPlugin, Io, Resolver, Other };

// Codes of WebKitNetworkError (webkit2/WebKitError.h), fixed by WebKit's API; the host's load
// wiring checks them against the header.
inline constexpr int k_webkit_network_failed = 399;
inline constexpr int k_webkit_network_transport = 300;
inline constexpr int k_webkit_network_unknown_protocol = 301;
inline constexpr int k_webkit_network_cancelled = 302;
inline constexpr int k_webkit_network_file_does_not_exist = 303;
// WebKitPolicyError and WebKitPluginError codes of loads that another load takes over.
inline constexpr int k_webkit_policy_frame_load_interrupted = 102;
inline constexpr int k_webkit_plugin_will_handle_load = 204;

enum class LoadFailure {
    Network, // the server could not be reached: worth showing the offline page and trying again
    Cancelled, // the load was stopped or replaced by another one: nothing to show
    Other, // the server or a policy refused it: WebKit's own error handling applies
};

// What a main-frame load failure with this error means for the customer.
LoadFailure classify_load_failure(LoadErrorDomain domain, int code);

// Whether a main-frame load of `failing_address` that failed this way gets the shell's offline
// page and its retries: only when the store's server could not be reached, at the store's own
// origin (`store_origin`, as context::Url::origin() writes it; none when the store address does
// not parse). Any other site keeps WebKit's own error page, which says best what went wrong there.
bool shows_offline_page(
    LoadFailure failure, std::string_view failing_address, const std::optional<std::string>& store_origin);

// Whether a main-frame load that failed this way and is left to WebKit gets WebKit's own error
// page in place of the failed address: not when it was cancelled, nor when a download or a media
// load took it over (WebKit then shows nothing new).
bool webkit_shows_error_page(LoadErrorDomain domain, int code);

} // namespace corvane::host
