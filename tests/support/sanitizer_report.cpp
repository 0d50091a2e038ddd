/*
 * Searches a process's standard error for the earliest sanitizer report and fails the running test
 * when it finds one, ending the process first so that a report written at exit is seen too.
 */
#include "tests/support/sanitizer_report.hpp"

#include "tests/support/build_kind.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

namespace corvane::testing {

namespace {

// How each sanitizer starts a report: "==<pid>==ERROR: AddressSanitizer: heap-use-after-free ...",
// "==<pid>==ERROR: LeakSanitizer: detected memory leaks", "<file>:<line>:<column>: runtime error: ...".
constexpr std::array<std::string_view, 3> k_report_markers {
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    ": runtime error: ",
};

constexpr std::size_t k_report_excerpt = 12000;

} // namespace

std::optional<std::string> sanitizer_report(std::string_view output)
{
    // npos is the largest size_t, so std::min keeps the earliest hit and leaves npos only when no
    // marker occurs.
    std::size_t first = std::string_view::npos;
    for (std::string_view marker : k_report_markers)
        first = std::min(first, output.find(marker));
    if (first == std::string_view::npos)
        return std::nullopt;
    // In "ok\n==7==ERROR: AddressSanitizer" the marker is at 8 and the newline at 2, so the
    // excerpt starts at 3, with the process id.
    const std::size_t line_start = output.rfind('\n', first);
    const std::size_t start = line_start == std::string_view::npos ? 0 : line_start + 1;
    return std::string(output.substr(start, k_report_excerpt));
}

void end_expecting_no_sanitizer_report(ChildProcess& process)
{
    process.end();
    if (auto report = sanitizer_report(process.stderr_text()))
        ADD_FAILURE() << "process " << process.pid() << " wrote a sanitizer report:\n" << *report;
}

EnvironmentChanges whole_allocation_stacks()
{
    if (!k_sanitized_build)
        return {};
    const char* options = std::getenv("ASAN_OPTIONS");
    // Appended last, so inherited options stay while these two win over an earlier setting of the
    // same name.
    return { { "ASAN_OPTIONS",
        std::string(options ? options : "") + ":fast_unwind_on_malloc=0:malloc_context_size=16" } };
}

} // namespace corvane::testing
