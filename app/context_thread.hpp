#pragma once

#include "context/config/shell_context.hpp"

namespace corvane::app {

// Builds the compiled-in context on a short-lived thread named "generated context creation"
// with an 8 MiB stack, while the calling thread waits. Every failure is fatal (status 101).
context::ShellContext build_context_on_context_thread();

}  // namespace corvane::app
