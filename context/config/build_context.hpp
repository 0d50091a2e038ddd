#pragma once

#include "context/config/shell_context.hpp"
#include "context/support/result.hpp"

namespace corvane::context {

// Assembles the compiled-in context: the `main` window, packaging, the store address as front end,
// security and app settings, the identity with its parsed version, the command authority, then the
// icon and the asset table. Fails only when a compiled text does not parse. Touches no GTK.
Result<ShellContext> build_context();

} // namespace corvane::context
