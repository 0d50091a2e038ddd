#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace corvane::testing {

// One message GLib's default handler printed on standard error:
//   "(program:42): Gdk-CRITICAL **: 10:02:03.456: gdk_seat_get_keyboard: ..."
//   "** (program:42): CRITICAL **: 10:02:03.456: ..."      (a message without a log domain)
struct GlibMessage {
    std::string program;
    pid_t pid = 0; // as the printing process saw itself: a sandboxed web process's is its own namespace's
    std::string domain; // empty without a log domain
    std::string level; // "CRITICAL", "WARNING", ...
    std::string text; // after the time
    std::string line; // the whole line
};

// The messages of `level` in `output`, in their order. Lines that are no GLib message are skipped.
std::vector<GlibMessage> glib_messages(std::string_view output, std::string_view level);

// The whole lines of the criticals that process `pid` printed in `output`. A shell's output also
// holds what its web processes print, and WebKit's print GLib's criticals of their own when the
// shell's end catches them starting.
std::vector<std::string> criticals_of_process(std::string_view output, pid_t pid);

} // namespace corvane::testing
