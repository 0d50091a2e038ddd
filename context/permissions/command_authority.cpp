#include "context/permissions/command_authority.hpp"

#include <utility>

namespace corvane::context {

CommandAuthority::CommandAuthority(ManifestMap manifests, ResolvedCommands resolved)
    : m_manifests(std::move(manifests))
    , m_resolved(std::move(resolved))
    , m_lock(std::make_unique<std::mutex>())
{
}

CommandAuthority::CommandAuthority(CommandAuthority&&) noexcept = default;
CommandAuthority& CommandAuthority::operator=(CommandAuthority&&) noexcept = default;
CommandAuthority::~CommandAuthority() = default;

std::optional<GrantList> CommandAuthority::resolve(std::string_view command_key,
    std::string_view window_label, std::string_view web_view_label, const RequestOrigin& origin) const
{
    // A moved-from authority has no table left to grant anything from.
    if (!m_lock)
        return std::nullopt;
    std::scoped_lock guard(*m_lock);

    // A deny for the request's kind of page wins over any allow, whatever the labels.
    if (auto denied = m_resolved.denied.find(command_key); denied != m_resolved.denied.end()) {
        for (const CommandGrant& grant : denied->second) {
            if (grant.matches_origin(origin))
                return std::nullopt;
        }
    }

    auto allowed = m_resolved.allowed.find(command_key);
    if (allowed == m_resolved.allowed.end())
        return std::nullopt;

    GrantList matching;
    for (const CommandGrant& grant : allowed->second) {
        if (grant.matches_origin(origin) && grant.matches_labels(window_label, web_view_label))
            matching.push_back(grant);
    }
    if (matching.empty())
        return std::nullopt;
    return matching;
}

} // namespace corvane::context
