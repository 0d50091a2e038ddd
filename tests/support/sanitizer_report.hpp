#pragma once

#include "tests/support/child_process.hpp"
#include "tests/support/shell_process.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace corvane::testing {

// The first AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer report in `output` (what
// a process wrote to standard error), from its first line on; nothing when there is none. Only the
// sanitizer build's processes write them.
std::optional<std::string> sanitizer_report(std::string_view output);

// Ends `process` if it is still running and fails the current test when it wrote a sanitizer report.
// A process that exits by itself writes its leak report at exit; one ended by a signal writes none.
void end_expecting_no_sanitizer_report(ChildProcess& process);

// For a shell that ends before it builds any web view: under the sanitizers it then records each
// allocation's whole stack, as the test processes do, since the block GIO's module loader leaves at
// start-up (which WebKit's first context would make reachable) is known to lsan.supp only by a
// frame deep under GLib. No changes in other builds.
EnvironmentChanges whole_allocation_stacks();

} // namespace corvane::testing
