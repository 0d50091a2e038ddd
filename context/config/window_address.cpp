#include "context/config/window_address.hpp"

#include "context/assets/asset_scheme.hpp"

namespace corvane::context {

namespace {

Result<std::string> resolve_app_path(const AppPath& app_path, const Url& base)
{
    // The front end's entry page is the base address itself: appending "index.html" would ask the
    // server for a different resource than the one the store publishes at its root.
    if (app_path.path == "index.html")
        return base.text;
    return join_url(base, app_path.path);
}

} // namespace

Result<std::string> resolve_window_address(const WindowAddress& address, const FrontEnd& front_end)
{
    if (const auto* external = std::get_if<ExternalAddress>(&address))
        return external->url.text;
    if (const auto* custom = std::get_if<CustomSchemeAddress>(&address))
        return custom->url.text;

    const auto& app_path = std::get<AppPath>(address);
    if (const auto* front_end_url = std::get_if<Url>(&front_end))
        return resolve_app_path(app_path, *front_end_url);
    auto asset_root = CORVANE_TRY(parse_url(k_asset_scheme_root));
    return resolve_app_path(app_path, asset_root);
}

std::string window_origin(std::string_view address)
{
    auto url = parse_url(address);
    if (!url || url->scheme == "data")
        return "null";
    return url->origin();
}

} // namespace corvane::context
