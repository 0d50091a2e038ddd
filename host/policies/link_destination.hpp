#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvane::host {

// Where a navigation to an address of `scheme` (lower case, as g_uri_peek_scheme gives it) goes:
// into the web view, for the schemes WebKit shows itself and the custom schemes registered on the
// view's web context (`own_schemes`), or to the desktop's handler for the scheme (mail, phone,
// messaging and every other scheme), which the view cannot show.
enum class LinkDestination { WebView, Desktop };

LinkDestination link_destination(std::string_view scheme, std::span<const std::string> own_schemes);

} // namespace corvane::host
