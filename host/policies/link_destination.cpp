#include "host/policies/link_destination.hpp"

#include <algorithm>
#include <array>

namespace corvane::host {

namespace {

// What WebKitGTK loads without a handler of ours: the web's schemes, local files, GResources
// ("resource") and its PDF viewer. "javascript" links run in the page.
constexpr std::array<std::string_view, 9> k_webkit_schemes {
    "about",
    "blob",
    "data",
    "file",
    "http",
    "https",
    "javascript",
    "resource",
    "webkit-pdfjs-viewer",
};

} // namespace

LinkDestination link_destination(std::string_view scheme, std::span<const std::string> own_schemes)
{
    const bool shown = std::ranges::find(k_webkit_schemes, scheme) != k_webkit_schemes.end()
        || std::ranges::find(own_schemes, scheme) != own_schemes.end();
    return shown ? LinkDestination::WebView : LinkDestination::Desktop;
}

} // namespace corvane::host
