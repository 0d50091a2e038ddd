/*
 * Turns grants that name permissions or bundles into tables from command key to the grants that
 * allow or deny it. Each reference is split into manifest key and identifier, and bundles are
 * followed recursively until permissions are reached, whose commands are then added to the tables.
 * One expander serves all grants in order: the result accumulates, while the bookkeeping for
 * cycles and duplicates starts anew with each grant. The first error ends the whole resolution and
 * no partial table is returned.
 */
#include "context/permissions/permission_grant.hpp"

#include <set>

namespace corvane::context {

namespace {

// The colon is part of the prefix, so the plain key "core" is not shortened.
constexpr std::string_view core_prefix = "core:";

// Walks bundles down to permissions, collecting the commands each grant allows and denies.
class GrantExpander {
public:
    // Keeps only a reference, so the manifests must outlive the expander.
    explicit GrantExpander(const ManifestMap& manifests)
        : m_manifests(manifests)
    {
    }

    Result<void> expand(const PermissionGrant& grant)
    {
        // The resolved tables are not cleared here: a second grant reaching the same command must
        // add its own entry after the first one's.
        m_visiting.clear();
        m_added_allowed.clear();
        m_added_denied.clear();
        for (const std::string& reference : grant.permissions) {
            // A top-level reference must name its manifest: "core:default", "core:window:allow-title".
            auto split = reference.rfind(':');
            // The split is at the last colon because manifest keys may contain one:
            // "core:window:allow-title" gives "core:window" and "allow-title".
            if (split == std::string::npos)
                return Error("permission `" + reference + "` names no manifest");
            CORVANE_CHECK(expand_reference(reference.substr(0, split), reference.substr(split + 1), grant));
        }
        return {};
    }

    // Moves the tables out, so it is called once, after the last grant.
    ResolvedCommands take() { return std::move(m_resolved); }

private:
    Result<void> expand_reference(
        const std::string& manifest_key, const std::string& identifier, const PermissionGrant& grant)
    {
        auto manifest = m_manifests.find(manifest_key);
        if (manifest == m_manifests.end())
            return Error("unknown permission manifest `" + manifest_key + "`");

        // Permissions are looked up before bundles, so a permission hides a bundle of the same
        // name. Its allow and deny lists go to separate tables, and one permission may fill both.
        if (auto permission = manifest->second.permissions.find(identifier);
            permission != manifest->second.permissions.end()) {
            add(manifest_key, permission->second.allow, grant, m_resolved.allowed, m_added_allowed);
            add(manifest_key, permission->second.deny, grant, m_resolved.denied, m_added_denied);
            return {};
        }

        const PermissionBundle* bundle = nullptr;
        // The dedicated default bundle wins over one stored under "default" among the named
        // bundles, which is used only when there is no dedicated one.
        if (identifier == PermissionBundle::k_default_identifier && manifest->second.default_bundle)
            bundle = &*manifest->second.default_bundle;
        else if (auto named = manifest->second.bundles.find(identifier);
                 named != manifest->second.bundles.end())
            bundle = &named->second;
        if (!bundle)
            return Error("unknown permission `" + manifest_key + ":" + identifier + "`");

        std::string qualified = manifest_key + ":" + identifier;
        if (!m_visiting.insert(qualified).second)
            return Error("permission bundle `" + qualified + "` includes itself");
        for (const std::string& entry : bundle->permissions) {
            // Entries of another group carry its manifest key; bare entries belong to this manifest.
            auto split = entry.rfind(':');
            if (split == std::string::npos)
                CORVANE_CHECK(expand_reference(manifest_key, entry, grant));
            else
                CORVANE_CHECK(expand_reference(entry.substr(0, split), entry.substr(split + 1), grant));
        }
        // Leaving the path lets the same bundle be reached again by another route. Only a bundle
        // met while it is still being expanded counts as a cycle.
        m_visiting.erase(qualified);
        return {};
    }

    // One grant gives a key at most one entry, however many of its bundles reach the command.
    static void add(const std::string& manifest_key, const std::vector<std::string>& commands,
        const PermissionGrant& grant, GrantTable& table, std::set<std::string, std::less<>>& added)
    {
        for (const std::string& command : commands) {
            std::string key = command_key(manifest_key, command);
            if (!added.insert(key).second)
                continue;
            // The set took its own copy of the key above, so the key can be moved here. A new key
            // starts with an empty list.
            table[std::move(key)].push_back(
                CommandGrant { grant.origin, grant.windows, grant.web_views, grant.scope_id });
        }
    }

    const ManifestMap& m_manifests;
    ResolvedCommands m_resolved;
    std::set<std::string, std::less<>> m_visiting; // bundles on the current path, to catch cycles
    std::set<std::string, std::less<>> m_added_allowed; // keys the current grant already reached
    std::set<std::string, std::less<>> m_added_denied;
};

} // namespace

// For example, "core:window" and "set_title" give "plugin:window|set_title".
std::string command_key(std::string_view manifest_key, std::string_view command)
{
    if (manifest_key.starts_with(core_prefix))
        manifest_key.remove_prefix(core_prefix.size());
    std::string key = "plugin:";
    key.append(manifest_key).append("|").append(command);
    return key;
}

Result<ResolvedCommands> resolve_grants(const ManifestMap& manifests, std::span<const PermissionGrant> grants)
{
    GrantExpander expander(manifests);
    for (const PermissionGrant& grant : grants)
        CORVANE_CHECK(expander.expand(grant));
    return expander.take();
}

} // namespace corvane::context
