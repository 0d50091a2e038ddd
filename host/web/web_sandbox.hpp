#pragma once

#include <optional>
#include <string>

namespace corvane::host {

// What decides whether WebKit can start its web processes in bubblewrap. WebKit runs
// /usr/bin/bwrap (and /usr/bin/xdg-dbus-proxy inside it) and, when either cannot run, ends the
// whole program with a fatal error as the first page loads; so the shell looks first.
struct SandboxHost {
    bool bwrap_runnable = false;
    bool dbus_proxy_runnable = false;
    // bwrap creates its namespaces with privileges of its own (root, or a set-user-ID bwrap),
    // otherwise inside a new user namespace, which the kernel may refuse.
    bool privileged = false;
    std::optional<long> max_user_namespaces; // /proc/sys/user/max_user_namespaces
    std::optional<long> unprivileged_userns_clone; // Debian and Ubuntu kernels' own switch
};

// Why web content cannot be sandboxed on `host`, or nothing when it can.
std::optional<std::string> sandbox_unavailable_reason(const SandboxHost& host);

// This machine and process, as WebKit's launcher will find them.
SandboxHost probe_sandbox_host();

// Whether this process's web contexts sandbox their web content. Worked out on the first call;
// when the sandbox cannot start, that call says why on standard error (once), and web content
// runs unsandboxed rather than the shell not starting at all.
bool web_sandbox_available();

} // namespace corvane::host
