/*
 * Checks the decision whether the web sandbox can start on a host, given as a plain SandboxHost
 * value, so no case depends on the machine running the tests. Each case starts from a working root
 * or user host, changes one or two facts about it, and compares the reason reported with the
 * expected text.
 */
#include "host/web/web_sandbox.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::host {
namespace {

struct SandboxCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it has to
    // be unique and use only letters, digits and underscores.
    const char* name;
    SandboxHost host;
    std::string reason; // empty: the sandbox can start
};

class SandboxUnavailableReason : public ::testing::TestWithParam<SandboxCase> { };

TEST_P(SandboxUnavailableReason, NamesWhatStopsTheSandbox)
{
    // A missing reason becomes the empty string, so one comparison covers both hosts that can
    // start the sandbox and hosts that cannot.
    EXPECT_EQ(sandbox_unavailable_reason(GetParam().host).value_or(""), GetParam().reason);
}

constexpr SandboxHost k_root { .bwrap_runnable = true,
    .dbus_proxy_runnable = true,
    .privileged = true,
    .max_user_namespaces = 15000,
    .unprivileged_userns_clone = 1 };
// Differs from k_root only in `privileged`, so different outcomes for the same change come from
// that field.
constexpr SandboxHost k_user { .bwrap_runnable = true,
    .dbus_proxy_runnable = true,
    .privileged = false,
    .max_user_namespaces = 15000,
    .unprivileged_userns_clone = 1 };

// Takes the host by value and returns the changed copy, which leaves the shared constants intact
// for the other cases.
SandboxHost with(SandboxHost host, auto change)
{
    change(host);
    return host;
}

// Expected for two separate causes: a namespace limit of 0 and a clone switch of 0.
const std::string k_no_user_namespaces = "the kernel allows no user namespaces to unprivileged users";

INSTANTIATE_TEST_SUITE_P(Hosts, SandboxUnavailableReason,
    ::testing::Values(SandboxCase { "root", k_root, "" }, SandboxCase { "user", k_user, "" },
        SandboxCase { "kernel_without_debian_switch",
            with(k_user, [](SandboxHost& h) { h.unprivileged_userns_clone.reset(); }), "" },
        SandboxCase { "bwrap_missing", with(k_root, [](SandboxHost& h) { h.bwrap_runnable = false; }),
            "/usr/bin/bwrap (Debian package bubblewrap) cannot be run" },
        SandboxCase { "dbus_proxy_missing",
            with(k_user, [](SandboxHost& h) { h.dbus_proxy_runnable = false; }),
            "/usr/bin/xdg-dbus-proxy (Debian package xdg-dbus-proxy) cannot be run" },
        SandboxCase { "user_namespaces_limited_to_none",
            with(k_user, [](SandboxHost& h) { h.max_user_namespaces = 0; }), k_no_user_namespaces },
        // A kernel that does not say is taken to allow them, as WebKit's launcher then tries.
        SandboxCase { "user_namespaces_unreadable",
            with(k_user, [](SandboxHost& h) { h.max_user_namespaces.reset(); }), "" },
        SandboxCase {
            "one_user_namespace", with(k_user, [](SandboxHost& h) { h.max_user_namespaces = 1; }), "" },
        SandboxCase { "user_namespaces_switched_off",
            with(k_user, [](SandboxHost& h) { h.unprivileged_userns_clone = 0; }), k_no_user_namespaces },
        SandboxCase { "root_needs_no_user_namespace",
            with(k_root,
                [](SandboxHost& h) {
                    // Each of these zeros alone stops the unprivileged host above; together they
                    // must not stop a privileged one.
                    h.max_user_namespaces = 0;
                    h.unprivileged_userns_clone = 0;
                }),
            "" }),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace corvane::host
