#include "host/policies/load_failure.hpp"

#include "context/support/url.hpp"

#include <gio/gio.h>

namespace corvane::host {

namespace {

LoadFailure classify_io_error(int code)
{
    switch (code) {
    case G_IO_ERROR_CANCELLED:
        return LoadFailure::Cancelled;
    case G_IO_ERROR_CONNECTION_REFUSED:
    case G_IO_ERROR_HOST_UNREACHABLE:
    case G_IO_ERROR_NETWORK_UNREACHABLE:
    case G_IO_ERROR_HOST_NOT_FOUND:
    case G_IO_ERROR_TIMED_OUT:
    case G_IO_ERROR_NOT_CONNECTED:
    case G_IO_ERROR_BROKEN_PIPE: // also G_IO_ERROR_CONNECTION_CLOSED
    case G_IO_ERROR_PROXY_FAILED:
    case G_IO_ERROR_PROXY_NOT_ALLOWED:
        return LoadFailure::Network;
    default:
        return LoadFailure::Other;
    }
}

} // namespace

LoadFailure classify_load_failure(LoadErrorDomain domain, int code)
{
    switch (domain) {
    case LoadErrorDomain::WebKitNetwork:
        if (code == k_webkit_network_cancelled)
            return LoadFailure::Cancelled;
        // Transport (300) counts as the network; 301, 303 and 399 fall to Other, so an unknown
        // protocol or a missing file starts no retries.
        return code == k_webkit_network_transport ? LoadFailure::Network : LoadFailure::Other;
    case LoadErrorDomain::Io:
        return classify_io_error(code);
    case LoadErrorDomain::Resolver:
        // Not found, a temporary failure or the resolver's own trouble: no address, no store.
        return LoadFailure::Network;
    case LoadErrorDomain::WebKitPolicy:
    case LoadErrorDomain::WebKitPlugin:
    case LoadErrorDomain::Other:
        break;
    }
    return LoadFailure::Other;
}

bool webkit_shows_error_page(LoadErrorDomain domain, int code)
{
    switch (domain) {
    case LoadErrorDomain::WebKitNetwork:
        // Were a cancelled load (302) answered with true, page recovery would take the next load
        // for WebKit's error page.
        return code != k_webkit_network_cancelled;
    case LoadErrorDomain::WebKitPolicy:
        return code != k_webkit_policy_frame_load_interrupted;
    case LoadErrorDomain::WebKitPlugin:
        return code != k_webkit_plugin_will_handle_load;
    case LoadErrorDomain::Io:
    case LoadErrorDomain::Resolver:
    case LoadErrorDomain::Other:
        break;
    }
    return true;
}

bool shows_offline_page(
    LoadFailure failure, std::string_view failing_address, const std::optional<std::string>& store_origin)
{
    // Returning here without a store origin also keeps the dereference below valid.
    if (failure != LoadFailure::Network || !store_origin)
        return false;
    // Only origins are compared, so the path plays no part; an address that does not parse gives
    // false.
    auto failing = context::parse_url(failing_address);
    return failing && failing->origin() == *store_origin;
}

} // namespace corvane::host
