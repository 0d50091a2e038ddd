/*
 * Checks three decisions taken when a page load fails: what kind of failure an error is, whether
 * the shell's offline page is shown, and whether WebKit shows an error page. The first turns an
 * error domain and code into a LoadFailure, and the second combines such a value with the failing
 * address and the store's origin. The third goes back to the raw domain and code, because the
 * LoadFailure kinds do not separate the cases it needs. Each decision has its own table of cases.
 */
#include "host/policies/load_failure.hpp"

#include <gio/gio.h>

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace corvane::host {
namespace {

// A code means something only within its domain, so the two travel together. The text in what is
// printed when a row fails, since the numbers alone would not tell which row it was.
struct FailureCase {
    const char* what;
    LoadErrorDomain domain;
    int code;
    LoadFailure expected;
};

class LoadFailureTest : public ::testing::TestWithParam<FailureCase> { };

TEST_P(LoadFailureTest, Classifies)
{
    const FailureCase& failure = GetParam();
    EXPECT_EQ(classify_load_failure(failure.domain, failure.code), failure.expected) << failure.what;
}

// The last row pairs WebKit's cancellation code with another domain and expects Other: a
// classification that looked at the code before the domain would take it for a stopped load. The
// two rows about loads taken over also expect Other, not Cancelled, although nothing went wrong
// with the network there.
INSTANTIATE_TEST_SUITE_P(Failures, LoadFailureTest,
    ::testing::Values(
        // What libsoup reports when the store's server is down, away or silent.
        FailureCase {
            "connection refused", LoadErrorDomain::Io, G_IO_ERROR_CONNECTION_REFUSED, LoadFailure::Network },
        FailureCase {
            "host unreachable", LoadErrorDomain::Io, G_IO_ERROR_HOST_UNREACHABLE, LoadFailure::Network },
        FailureCase { "network unreachable", LoadErrorDomain::Io, G_IO_ERROR_NETWORK_UNREACHABLE,
            LoadFailure::Network },
        FailureCase { "timed out", LoadErrorDomain::Io, G_IO_ERROR_TIMED_OUT, LoadFailure::Network },
        FailureCase {
            "connection closed", LoadErrorDomain::Io, G_IO_ERROR_CONNECTION_CLOSED, LoadFailure::Network },
        FailureCase { "proxy failed", LoadErrorDomain::Io, G_IO_ERROR_PROXY_FAILED, LoadFailure::Network },
        FailureCase {
            "host not found", LoadErrorDomain::Io, G_IO_ERROR_HOST_NOT_FOUND, LoadFailure::Network },
        FailureCase { "not connected", LoadErrorDomain::Io, G_IO_ERROR_NOT_CONNECTED, LoadFailure::Network },
        FailureCase {
            "proxy not allowed", LoadErrorDomain::Io, G_IO_ERROR_PROXY_NOT_ALLOWED, LoadFailure::Network },
        FailureCase {
            "name not found", LoadErrorDomain::Resolver, G_RESOLVER_ERROR_NOT_FOUND, LoadFailure::Network },
        FailureCase { "resolver temporarily failing", LoadErrorDomain::Resolver,
            G_RESOLVER_ERROR_TEMPORARY_FAILURE, LoadFailure::Network },
        FailureCase { "WebKit transport error", LoadErrorDomain::WebKitNetwork, k_webkit_network_transport,
            LoadFailure::Network },
        // Stopped loads: the customer went elsewhere, or a new load replaced this one.
        FailureCase { "I/O cancelled", LoadErrorDomain::Io, G_IO_ERROR_CANCELLED, LoadFailure::Cancelled },
        FailureCase { "WebKit cancelled", LoadErrorDomain::WebKitNetwork, k_webkit_network_cancelled,
            LoadFailure::Cancelled },
        // Reachable but refused, or not about the network at all: WebKit's page says it better.
        FailureCase { "WebKit generic failure", LoadErrorDomain::WebKitNetwork, k_webkit_network_failed,
            LoadFailure::Other },
        FailureCase { "unknown protocol", LoadErrorDomain::WebKitNetwork, k_webkit_network_unknown_protocol,
            LoadFailure::Other },
        FailureCase { "missing file", LoadErrorDomain::WebKitNetwork, k_webkit_network_file_does_not_exist,
            LoadFailure::Other },
        FailureCase {
            "permission denied", LoadErrorDomain::Io, G_IO_ERROR_PERMISSION_DENIED, LoadFailure::Other },
        FailureCase { "generic I/O failure", LoadErrorDomain::Io, G_IO_ERROR_FAILED, LoadFailure::Other },
        FailureCase { "policy or plugin error", LoadErrorDomain::Other, 102, LoadFailure::Other },
        FailureCase { "load taken over by a download", LoadErrorDomain::WebKitPolicy,
            k_webkit_policy_frame_load_interrupted, LoadFailure::Other },
        FailureCase { "load taken over by a media load", LoadErrorDomain::WebKitPlugin,
            k_webkit_plugin_will_handle_load, LoadFailure::Other },
        FailureCase { "policy error with a cancelled-like code", LoadErrorDomain::Other,
            k_webkit_network_cancelled, LoadFailure::Other }));

// The store's origin is not part of a row, because it is the same for all of them; the test
// without an origin stands on its own below.
struct OfflinePageCase {
    const char* what;
    LoadFailure failure;
    const char* failing_address;
    bool shown;
};

class OfflinePageTest : public ::testing::TestWithParam<OfflinePageCase> { };

TEST_P(OfflinePageTest, OnlyForTheStoresServerOutOfReach)
{
    // An origin is scheme, host and port without a path, so failing addresses cannot simply be
    // compared with it as whole strings.
    const std::optional<std::string> store_origin = "http://127.0.0.1:47615";
    const OfflinePageCase& c = GetParam();
    EXPECT_EQ(shows_offline_page(c.failure, c.failing_address, store_origin), c.shown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pages, OfflinePageTest,
    ::testing::Values(
        OfflinePageCase { "the store's root", LoadFailure::Network, "http://127.0.0.1:47615/", true },
        OfflinePageCase {
            "a page of the store", LoadFailure::Network, "http://127.0.0.1:47615/cart?x=1#top", true },
        // A link to another site that cannot be reached: WebKit's page, no retries.
        OfflinePageCase { "another host", LoadFailure::Network, "http://127.0.0.2:47615/", false },
        OfflinePageCase { "another port", LoadFailure::Network, "http://127.0.0.1:47616/", false },
        OfflinePageCase { "another scheme", LoadFailure::Network, "https://127.0.0.1:47615/", false },
        OfflinePageCase { "an address that does not parse", LoadFailure::Network, "not an address", false },
        // The store's server answered, or the load was stopped.
        OfflinePageCase { "refused by the store", LoadFailure::Other, "http://127.0.0.1:47615/", false },
        OfflinePageCase { "stopped", LoadFailure::Cancelled, "http://127.0.0.1:47615/", false }));

TEST(OfflinePage, NeverWithoutAStoreOrigin)
{
    // The failure and address are those of the table's first row, which shows the page, so the
    // missing origin alone turns the answer to false.
    EXPECT_FALSE(shows_offline_page(LoadFailure::Network, "http://127.0.0.1:47615/", std::nullopt));
}

// Takes the raw domain and code instead of a LoadFailure: a download's take-over and a generic I/O
// failure are both Other, yet only the second gets an error page.
struct ErrorPageCase {
    const char* what;
    LoadErrorDomain domain;
    int code;
    bool shown;
};

class WebKitErrorPageTest : public ::testing::TestWithParam<ErrorPageCase> { };

TEST_P(WebKitErrorPageTest, StandsInForEveryFailureButTheLoadsThatOthersTookOver)
{
    const ErrorPageCase& c = GetParam();
    EXPECT_EQ(webkit_shows_error_page(c.domain, c.code), c.shown) << c.what;
}

// "I/O cancelled" shows why this decision cannot be derived from the classification: there it
// counts as Cancelled, just like WebKit's own cancellation, but here it is true and WebKit's is
// false. Codes 101 and 200 check that the policy and plugin domains are not silenced as a whole,
// only their take-over codes.
INSTANTIATE_TEST_SUITE_P(Failures, WebKitErrorPageTest,
    ::testing::Values(ErrorPageCase { "refused", LoadErrorDomain::Io, G_IO_ERROR_CONNECTION_REFUSED, true },
        ErrorPageCase { "name not found", LoadErrorDomain::Resolver, G_RESOLVER_ERROR_NOT_FOUND, true },
        ErrorPageCase {
            "WebKit transport error", LoadErrorDomain::WebKitNetwork, k_webkit_network_transport, true },
        ErrorPageCase { "a TLS or other error", LoadErrorDomain::Other, 1, true },
        // Only WebKit's own cancellation and take-over codes show nothing: the same numbers elsewhere do.
        ErrorPageCase { "I/O cancelled", LoadErrorDomain::Io, G_IO_ERROR_CANCELLED, true },
        ErrorPageCase { "a policy refusal", LoadErrorDomain::WebKitPolicy, 101, true },
        ErrorPageCase { "a missing plugin", LoadErrorDomain::WebKitPlugin, 200, true },
        ErrorPageCase {
            "WebKit cancelled", LoadErrorDomain::WebKitNetwork, k_webkit_network_cancelled, false },
        ErrorPageCase { "taken over by a download", LoadErrorDomain::WebKitPolicy,
            k_webkit_policy_frame_load_interrupted, false },
        ErrorPageCase { "taken over by a media load", LoadErrorDomain::WebKitPlugin,
            k_webkit_plugin_will_handle_load, false }));

} // namespace
} // namespace corvane::host
