#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::context {

// One named permission of a command group: the commands it allows and the commands it denies.
struct CommandPermission {
    std::string identifier;
    std::optional<std::uint64_t> version; // non-zero when present
    std::optional<std::string> description;
    std::vector<std::string> allow;
    std::vector<std::string> deny;
    std::optional<std::vector<nlohmann::json>> scope_allow;
    std::optional<std::vector<nlohmann::json>> scope_deny;
    std::optional<std::vector<std::string>> platforms;

    friend bool operator==(const CommandPermission&, const CommandPermission&) = default;
};

// A named, ordered list of permission identifiers. An entry names a permission or bundle of the same
// group ("allow-title", "default"), or, prefixed with a manifest key, one of another group
// ("core:path:default").
struct PermissionBundle {
    // The identifier of the bundle a group grants when a capability names only the group.
    static constexpr std::string_view k_default_identifier = "default";

    std::string identifier;
    std::string description;
    std::vector<std::string> permissions;

    friend bool operator==(const PermissionBundle&, const PermissionBundle&) = default;
};

// Everything one command group declares. Maps order their text keys byte-wise.
struct GroupManifest {
    std::optional<PermissionBundle> default_bundle;
    std::map<std::string, CommandPermission, std::less<>> permissions;
    std::map<std::string, PermissionBundle, std::less<>> bundles;
    std::optional<nlohmann::json> global_scope_schema;

    friend bool operator==(const GroupManifest&, const GroupManifest&) = default;
};

// Manifests by key: "core", "core:app", "core:window", ...
using ManifestMap = std::map<std::string, GroupManifest, std::less<>>;

} // namespace corvane::context
