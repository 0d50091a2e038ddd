/*
 * Puts a navigation to the shell's rule once its address has been parsed.
 */
#include "host/policies/navigation_policy.hpp"

namespace corvane::host {

NavigationVerdict decide_navigation(std::string_view uri, const NavigationRule& rule)
{
    // Calling an empty std::function would throw, so this comes first.
    if (!rule)
        return NavigationVerdict::Allow;
    auto url = context::parse_url(uri);
    if (!url)
        return NavigationVerdict::Allow;
    return rule(*url);
}

} // namespace corvane::host
