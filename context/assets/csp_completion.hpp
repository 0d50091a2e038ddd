#pragma once

#include "context/assets/asset_table.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::context {

// The content security policy served with packaged HTML files, when one is configured.
struct AssetSecurityPolicy {
    enum class Completion { Allowed, Disabled };

    std::string policy; // "directive source …; directive source …"
    Completion completion = Completion::Allowed;
    std::vector<std::string> untouched_directives; // never completed, even when completion is allowed
};

// Adds the hash sources of inline scripts and styles to "script-src" and "style-src" so the
// file's own inline code may run. A missing directive is derived from "default-src" (when
// there is none, nothing restricts inline code and nothing is added); a directive that already
// allows 'unsafe-inline' is left alone, because a hash would switch that permission off.
std::string complete_content_security_policy(
    const AssetSecurityPolicy& policy, std::span<const CspHash> hashes);

} // namespace corvane::context
