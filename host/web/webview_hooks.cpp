/*
 * Inserts the asset scheme unless its name is already listed, placing it before the first `ipc`
 * entry, or last when there is none.
 */
#include "host/web/webview_hooks.hpp"

#include <algorithm>

namespace corvane::host {

void add_asset_scheme(std::vector<CustomScheme>& schemes, CustomScheme asset)
{
    auto named = [](std::string_view name) {
        return [name](const CustomScheme& scheme) { return scheme.name == name; };
    };
    if (std::ranges::any_of(schemes, named(asset.name)))
        return;
    schemes.insert(std::ranges::find_if(schemes, named(k_ipc_scheme)), std::move(asset));
}

} // namespace corvane::host
