/*
 * Tests one grant against a request: where the page comes from, and which window or web view it
 * runs in.
 */
#include "context/permissions/command_grant.hpp"

#include <algorithm>

namespace corvane::context {

bool CommandGrant::matches_origin(const RequestOrigin& request) const
{
    // Past this test both sides are remote, which the dereferences below rely on.
    if (origin.is_local() || request.is_local())
        return origin.is_local() && request.is_local();
    return origin.remote_pattern()->matches(*request.remote_url());
}

bool CommandGrant::matches_labels(std::string_view window, std::string_view webview) const
{
    auto matches = [](std::string_view label) {
        return [label](const LabelPattern& pattern) { return pattern.matches(label); };
    };
    // Either list is enough; two empty lists match nothing.
    return std::ranges::any_of(web_views, matches(webview)) || std::ranges::any_of(windows, matches(window));
}

} // namespace corvane::context
