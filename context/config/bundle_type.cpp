/*
 * Exposes the package kind given as a build macro, with an empty macro meaning none.
 */
#include "context/config/bundle_type.hpp"

#include <algorithm>
#include <array>

#ifndef CORVANE_BUNDLE_TYPE
#error "CORVANE_BUNDLE_TYPE must name the package kind (or be empty)"
#endif

namespace corvane::context {

namespace {

constexpr std::string_view k_recorded = CORVANE_BUNDLE_TYPE;
constexpr std::array<std::string_view, 5> k_known_kinds { "deb", "rpm", "appimage", "msi", "nsis" };

// An unlisted kind stops the build, so bundle_type() can return the text without a check at run
// time.
static_assert(k_recorded.empty() || std::ranges::find(k_known_kinds, k_recorded) != k_known_kinds.end(),
    "CORVANE_BUNDLE_TYPE is not a package kind the shell knows");

} // namespace

std::optional<std::string_view> bundle_type()
{
    if (k_recorded.empty())
        return std::nullopt;
    return k_recorded;
}

} // namespace corvane::context
