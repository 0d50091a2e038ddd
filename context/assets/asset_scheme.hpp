#pragma once

#include "context/assets/asset_lookup.hpp"
#include "context/assets/asset_table.hpp"
#include "context/support/http_message.hpp"

#include <optional>
#include <string_view>

namespace corvane::context {

// The root of the local asset scheme; request addresses below it name packaged files.
inline constexpr std::string_view k_asset_scheme_root = "app://localhost";

// Answers one request on the `app` scheme from the table: 200 with the file, its Content-Type
// and (with a configured policy) its Content-Security-Policy; 500 "text/plain" with the error
// text when the lookup fails. Both carry Access-Control-Allow-Origin = `webview_origin`.
// Independent of WebKit and thread-safe, so the host may run it on any worker.
SchemeResponse answer_asset_request(const AssetTable& table, const SchemeRequest& request,
    std::string_view webview_origin, const std::optional<AssetSecurityPolicy>& policy = std::nullopt);

} // namespace corvane::context
