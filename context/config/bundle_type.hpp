#pragma once

#include <optional>
#include <string_view>

namespace corvane::context {

// The package kind this executable was built to ship in ("deb", "rpm", "appimage", "msi" or
// "nsis"), recorded at build time; empty when the build records none. What the app command group's
// `bundle_type` answers.
std::optional<std::string_view> bundle_type();

} // namespace corvane::context
