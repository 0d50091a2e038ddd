#pragma once

#include "context/permissions/command_grant.hpp"
#include "context/permissions/group_manifest.hpp"
#include "context/permissions/request_origin.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::context {

// Scope values attached to a grant or to a whole group.
struct ScopeValues {
    std::vector<nlohmann::json> allow;
    std::vector<nlohmann::json> deny;

    friend bool operator==(const ScopeValues&, const ScopeValues&) = default;
};

// Command key ("plugin:window|title") to its grants, ordered byte-wise.
using GrantTable = std::map<std::string, GrantList, std::less<>>;

// The access data resolved from the manifests and the application's grants.
struct ResolvedCommands {
    GrantTable allowed;
    GrantTable denied;
    std::map<std::uint64_t, ScopeValues> command_scopes;
    std::map<std::string, ScopeValues, std::less<>> global_scopes;
    // Whether the application declares command permissions of its own (then its own commands go
    // through this table too).
    bool has_app_manifest = false;
};

// The access table that decides whether a page may run a command. Built once at start-up, never
// changed afterwards; resolution is serialised by the authority's own lock. Movable, so it can be
// assembled on the context thread and handed to the shell manager.
class CommandAuthority {
public:
    CommandAuthority(ManifestMap manifests, ResolvedCommands resolved);
    CommandAuthority(CommandAuthority&&) noexcept;
    CommandAuthority& operator=(CommandAuthority&&) noexcept;
    CommandAuthority(const CommandAuthority&) = delete;
    CommandAuthority& operator=(const CommandAuthority&) = delete;
    ~CommandAuthority();

    // The grants (copies, in table order) that let `command_key` run for a page with `origin` in the
    // given window and web view; nullopt when the request is refused.
    [[nodiscard]] std::optional<GrantList> resolve(std::string_view command_key,
        std::string_view window_label, std::string_view webview_label, const RequestOrigin& origin) const;

    // Whether resolve would grant the request, without copying any grant: the check made on every
    // page command.
    [[nodiscard]] bool allows(std::string_view command_key, std::string_view window_label,
        std::string_view webview_label, const RequestOrigin& origin) const;

    [[nodiscard]] bool has_app_manifest() const { return m_resolved.has_app_manifest; }

    // The data itself, read-only: it never changes after construction, so reading it needs no lock.
    [[nodiscard]] const ManifestMap& manifests() const { return m_manifests; }
    [[nodiscard]] const GrantTable& allowed() const { return m_resolved.allowed; }
    [[nodiscard]] const GrantTable& denied() const { return m_resolved.denied; }
    [[nodiscard]] const std::map<std::uint64_t, ScopeValues>& command_scopes() const
    {
        return m_resolved.command_scopes;
    }
    [[nodiscard]] const std::map<std::string, ScopeValues, std::less<>>& global_scopes() const
    {
        return m_resolved.global_scopes;
    }

private:
    // Calls `visit` with each grant that lets the request run, in table order, until it returns
    // false; none when a deny matches the origin. The caller holds the lock.
    template <typename Visit>
    void for_each_grant(std::string_view command_key, std::string_view window_label,
        std::string_view webview_label, const RequestOrigin& origin, Visit visit) const;

    ManifestMap m_manifests;
    ResolvedCommands m_resolved;
    // Behind a pointer so the authority stays movable.
    std::unique_ptr<std::mutex> m_lock;
};

} // namespace corvane::context
