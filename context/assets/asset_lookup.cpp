#include "context/assets/asset_lookup.hpp"

#include "context/assets/mime_type.hpp"
#include "context/support/percent.hpp"

#include <glib.h>

namespace corvane::context {

namespace {

std::string key_for(std::string_view path)
{
    return path.starts_with('/') ? std::string(path) : "/" + std::string(path);
}

struct Hit {
    std::string key;
    std::vector<std::uint8_t> bytes;
};

std::optional<Hit> find_with_fallbacks(const AssetTable& table, const std::string& path)
{
    if (auto bytes = table.get(key_for(path)))
        return Hit { key_for(path), std::move(*bytes) };

    g_debug("Asset `%s` not found; fallback to %s.html", path.c_str(), path.c_str());
    if (auto bytes = table.get(key_for(path + ".html")))
        return Hit { key_for(path + ".html"), std::move(*bytes) };

    g_debug("Asset `%s` not found; fallback to %s/index.html", path.c_str(), path.c_str());
    if (auto bytes = table.get(key_for(path + "/index.html")))
        return Hit { key_for(path + "/index.html"), std::move(*bytes) };

    g_debug("Asset `%s` not found; fallback to index.html", path.c_str());
    if (auto bytes = table.get(key_for("index.html")))
        return Hit { key_for("index.html"), std::move(*bytes) };

    return std::nullopt;
}

} // namespace

std::string normalise_asset_path(std::string_view request_path)
{
    if (request_path.ends_with('/'))
        request_path.remove_suffix(1);
    std::string path = percent_decode_utf8_lossy(request_path);
    if (path.empty())
        return "index.html";
    if (path.starts_with('/'))
        path.erase(0, 1);
    return path;
}

Result<FoundAsset> find_asset(
    const AssetTable& table, std::string_view request_path, const std::optional<AssetSecurityPolicy>& policy)
{
    const std::string path = normalise_asset_path(request_path);
    std::optional<Hit> hit = find_with_fallbacks(table, path);
    if (!hit) {
        Error error("asset not found: " + path);
        // The error record of a failed lookup. Logged at INFO, not CRITICAL or WARNING: any page can
        // ask for a missing file at will, and those levels print on every request and abort the
        // process under G_DEBUG=fatal-warnings or fatal-criticals (g_error always aborts). INFO stays
        // silent unless G_MESSAGES_DEBUG asks for it, as the shell installs no diagnostic output.
        g_info("%s", error.message.c_str());
        return error;
    }

    FoundAsset asset;
    if (hit->key.ends_with(".html")) {
        const std::string text = utf8_lossy(hit->bytes);
        asset.bytes.assign(text.begin(), text.end());
        if (policy)
            asset.content_security_policy
                = complete_content_security_policy(*policy, table.csp_hashes(hit->key));
    } else {
        asset.bytes = std::move(hit->bytes);
    }
    asset.mime_type = std::string(asset_mime_type(asset.bytes, path));
    return asset;
}

} // namespace corvane::context
