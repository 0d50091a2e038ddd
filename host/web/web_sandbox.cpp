/*
 * Decides once per process whether web content can be sandboxed. Looking and judging are kept
 * apart: probe_sandbox_host reads the machine into a plain struct, and sandbox_unavailable_reason
 * judges that struct without touching the system. web_sandbox_available joins the two and keeps
 * the verdict.
 */
#include "host/web/web_sandbox.hpp"

#include <glib.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host {

namespace {

// The helpers' paths compiled into WebKitGTK's launcher.
constexpr const char* k_bwrap = "/usr/bin/bwrap";
constexpr const char* k_dbus_proxy = "/usr/bin/xdg-dbus-proxy";

std::optional<long> read_number(const char* path)
{
    std::ifstream file(path);
    long value = 0;
    // A missing file and text that is not a number both end as no value.
    if (file >> value)
        return value;
    return std::nullopt;
}

bool setuid_executable(const char* path)
{
    struct stat status { };
    // The set-user-ID bit gives the owner's rights, so it helps only when root owns the file.
    return ::stat(path, &status) == 0 && (status.st_mode & S_ISUID) && status.st_uid == 0;
}

} // namespace

std::optional<std::string> sandbox_unavailable_reason(const SandboxHost& host)
{
    if (!host.bwrap_runnable)
        return std::string(k_bwrap) + " (Debian package bubblewrap) cannot be run";
    if (!host.dbus_proxy_runnable)
        return std::string(k_dbus_proxy) + " (Debian package xdg-dbus-proxy) cannot be run";
    // Tested after the helpers, since even root needs both of them to run.
    if (host.privileged)
        return std::nullopt;
    // An unreadable switch counts as 1, which allows: a kernel without the second file passes,
    // while a 0 in either refuses.
    if (host.max_user_namespaces.value_or(1) <= 0 || host.unprivileged_userns_clone.value_or(1) == 0)
        return std::string("the kernel allows no user namespaces to unprivileged users");
    return std::nullopt;
}

SandboxHost probe_sandbox_host()
{
    return SandboxHost {
        .bwrap_runnable = ::access(k_bwrap, X_OK) == 0,
        .dbus_proxy_runnable = ::access(k_dbus_proxy, X_OK) == 0,
        .privileged = ::geteuid() == 0 || setuid_executable(k_bwrap),
        .max_user_namespaces = read_number("/proc/sys/user/max_user_namespaces"),
        .unprivileged_userns_clone = read_number("/proc/sys/kernel/unprivileged_userns_clone"),
    };
}

bool web_sandbox_available()
{
    static const bool available = [] {
        const auto reason = sandbox_unavailable_reason(probe_sandbox_host());
        if (reason)
            g_warning("web content runs without WebKit's sandbox: %s", reason->c_str());
        return !reason;
    }();
    return available;
}

} // namespace corvane::host
