#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace corvane::testing {

// The live WebKit web content processes that `shell` started, directly or through bubblewrap.
std::vector<pid_t> web_processes_of(pid_t shell);

// The target of /proc/<pid>/ns/mnt ("mnt:[4026531841]"), empty when the process is gone.
std::string mount_namespace(pid_t pid);

// The value of `field` in /proc/<pid>/status ("Seccomp" gives "2" for a seccomp filter), or empty.
std::string status_field(pid_t pid, std::string_view field);

} // namespace corvane::testing
