#pragma once

#include "context/permissions/command_authority.hpp"
#include "context/permissions/command_grant.hpp"
#include "context/permissions/group_manifest.hpp"
#include "context/permissions/label_pattern.hpp"
#include "context/permissions/origin_kind.hpp"
#include "context/support/result.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::context {

// A grant as the application states it: permissions or bundles, by reference ("core:default",
// "core:window:allow-title"), for pages of one origin kind in some windows or web views.
struct PermissionGrant {
    std::vector<std::string> permissions;
    OriginKind origin = OriginKind::local();
    std::vector<LabelPattern> windows;
    std::vector<LabelPattern> web_views;
    std::optional<std::uint64_t> scope_id;
};

// Expands every grant through bundles down to permissions and their commands: each command c that
// a permission of manifest "core:g" allows gets, under the key "plugin:g|c", one CommandGrant per
// grant (in grant order); denied commands go to the deny table likewise. An unknown reference, or a
// bundle that includes itself, is an error.
Result<ResolvedCommands> resolve_grants(
    const ManifestMap& manifests, std::span<const PermissionGrant> grants);

// "plugin:" + group + "|" + command, where the group is the manifest key without its "core:" prefix.
std::string command_key(std::string_view manifest_key, std::string_view command);

} // namespace corvane::context
