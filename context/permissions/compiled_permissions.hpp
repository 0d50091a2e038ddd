#pragma once

#include "context/permissions/command_authority.hpp"
#include "context/permissions/group_manifest.hpp"
#include "context/support/result.hpp"

namespace corvane::context {

// The ten manifests compiled into the shell: "core" (whose default bundle names the nine group
// bundles) and one per command group, each command with its "allow-" and "deny-" permission.
ManifestMap compiled_manifests();

// The authority of this build: the "core" default bundle granted to local pages in the window
// "main", expanded into the command table. Fails only when a compiled label pattern does not parse.
Result<CommandAuthority> build_compiled_authority();

} // namespace corvane::context
