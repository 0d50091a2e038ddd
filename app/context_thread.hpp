#pragma once

#include "context/config/build_context.hpp"
#include "context/config/shell_context.hpp"
#include "context/support/result.hpp"

#include <functional>

namespace corvane::app {

// Builds the compiled-in context on a short-lived thread named "generated context creation"
// with an 8 MiB stack, while the calling thread waits. Every failure is fatal (status 101), an
// exception escaping `build` included: the thread reports what escaped instead of terminating.
using ContextBuilder = std::function<Result<context::ShellContext>()>;
context::ShellContext build_context_on_context_thread(const ContextBuilder& build = context::build_context);

} // namespace corvane::app
