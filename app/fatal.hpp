#pragma once

#include "app/source_place.hpp"

#include <string_view>

namespace corvane::app {

// Start-up failures and failures the loop cannot recover from: writes a report naming the
// current thread and the source location, then exits with status 101.
[[noreturn]] void fatal(std::string_view message, SourcePlace where = SourcePlace::current());

// Writes the same report without exiting (a failing helper thread reports, its waiter exits).
void report_fatal(std::string_view message, SourcePlace where = SourcePlace::current());

// Names the calling thread (at most 15 bytes are kept by the kernel).
void name_current_thread(const char* name);

} // namespace corvane::app
