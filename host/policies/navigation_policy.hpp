#pragma once

#include "context/support/url.hpp"

#include <functional>
#include <string_view>

namespace corvane::host {

enum class NavigationVerdict { Allow, Refuse };

// The shell's say on a top-level navigation, given the parsed target address. The command groups
// supply it; each of them may refuse.
using NavigationRule = std::function<NavigationVerdict(const context::Url&)>;

// Decides a navigation to `uri`. An address that does not parse as a URL is allowed without
// asking (WebKit decides what to make of it), and so is everything when there is no rule.
NavigationVerdict decide_navigation(std::string_view uri, const NavigationRule& rule);

} // namespace corvane::host
