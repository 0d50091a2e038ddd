#include "host/policies/load_failure.hpp"

#include <gio/gio.h>

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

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
        FailureCase { "policy error with a cancelled-like code", LoadErrorDomain::Other,
            k_webkit_network_cancelled, LoadFailure::Other }));

} // namespace
} // namespace corvane::host
