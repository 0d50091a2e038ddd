#pragma once

namespace corvane::context {

// A window's colour scheme: as a window definition asks for it, as the desktop prefers it, as a
// window shows it.
enum class Theme { Light, Dark };

} // namespace corvane::context
