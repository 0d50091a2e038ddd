#pragma once

#include "context/assets/asset_table.hpp"
#include "context/assets/csp_completion.hpp"
#include "context/support/result.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::context {

// A packaged file ready to be served.
struct FoundAsset {
    std::vector<std::uint8_t> bytes; // decompressed; HTML has had invalid UTF-8 replaced by U+FFFD
    std::string mime_type;
    std::optional<std::string> content_security_policy; // header text, only with a configured policy
};

// The path as looked up: one trailing "/" dropped, percent-decoded to UTF-8 (invalid sequences
// become U+FFFD), one leading "/" dropped; the empty path is "index.html".
std::string normalise_asset_path(std::string_view request_path);

// Finds the asset for a request path, trying "<path>", "<path>.html", "<path>/index.html" and
// finally "index.html" so that client-side routes of a single-page front end resolve. Fails with
// "asset not found: <normalised path>". Each fallback is recorded as a debug diagnostic.
// Thread-safe: the table is immutable and every call works on its own buffers.
Result<FoundAsset> find_asset(const AssetTable& table, std::string_view request_path,
    const std::optional<AssetSecurityPolicy>& policy = std::nullopt);

} // namespace corvane::context
