/*
 * Answers an asset request by cutting the file path out of the address, passing it to find_asset
 * and turning the result into a response. The path fallbacks and the choice of MIME type happen in
 * that lookup; status, headers and body are put together here.
 */
#include "context/assets/asset_scheme.hpp"

namespace corvane::context {

namespace {

// The part of the request address below the scheme root, without query and fragment.
std::string_view request_path_of(std::string_view uri)
{
    uri = uri.substr(0, uri.find_first_of("?#"));
    if (!uri.starts_with(k_asset_scheme_root))
        return {};
    return uri.substr(k_asset_scheme_root.size());
}

} // namespace

SchemeResponse answer_asset_request(const AssetTable& table, const SchemeRequest& request,
    std::string_view webview_origin, const std::optional<AssetSecurityPolicy>& policy)
{
    SchemeResponse response;
    response.status = 200;
    response.headers.set("Access-Control-Allow-Origin", std::string(webview_origin));

    auto asset = find_asset(table, request_path_of(request.uri), policy);
    if (!asset) {
        SchemeResponse failure;
        failure.status = 500;
        failure.headers.set("Content-Type", "text/plain");
        failure.headers.set("Access-Control-Allow-Origin", std::string(webview_origin));
        const std::string& message = asset.error().message;
        failure.body.assign(message.begin(), message.end());
        return failure;
    }

    response.headers.set("Content-Type", std::move(asset->mime_type));
    if (asset->content_security_policy)
        response.headers.set("Content-Security-Policy", std::move(*asset->content_security_policy));
    response.body = std::move(asset->bytes);
    return response;
}

} // namespace corvane::context
