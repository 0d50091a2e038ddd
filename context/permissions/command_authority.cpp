/*
 * Decides whether a page may run a command by looking up its key in a denied and an allowed grant
 * table. resolve and allows take the lock and then share one walk over the grants, for_each_grant;
 * resolve collects every match, while allows stops at the first. A key in neither table is
 * refused.
 */
#include "context/permissions/command_authority.hpp"

#include <utility>

namespace corvane::context {

CommandAuthority::CommandAuthority(ManifestMap manifests, ResolvedCommands resolved)
    : m_manifests(std::move(manifests))
    , m_resolved(std::move(resolved))
    , m_lock(std::make_unique<std::mutex>())
{
}

// Moving takes the mutex pointer along and leaves the source's m_lock null, which both queries
// test. The move itself locks nothing, so no other thread may be using either object.
CommandAuthority::CommandAuthority(CommandAuthority&&) noexcept = default;
CommandAuthority& CommandAuthority::operator=(CommandAuthority&&) noexcept = default;
CommandAuthority::~CommandAuthority() = default;

template <typename Visit>
void CommandAuthority::for_each_grant(std::string_view command_key, std::string_view window_label,
    std::string_view webview_label, const RequestOrigin& origin, Visit visit) const
{
    // A deny for the request's kind of page wins over any allow, whatever the labels.
    if (auto denied = m_resolved.denied.find(command_key); denied != m_resolved.denied.end()) {
        for (const CommandGrant& grant : denied->second) {
            if (grant.matches_origin(origin))
                return;
        }
    }
    auto allowed = m_resolved.allowed.find(command_key);
    if (allowed == m_resolved.allowed.end())
        return;
    // Origin and labels must match within the same grant; two grants that each meet one condition
    // do not add up.
    for (const CommandGrant& grant : allowed->second) {
        if (grant.matches_origin(origin) && grant.matches_labels(window_label, webview_label)
            && !visit(grant))
            return;
    }
}

std::optional<GrantList> CommandAuthority::resolve(std::string_view command_key,
    std::string_view window_label, std::string_view webview_label, const RequestOrigin& origin) const
{
    // A moved-from authority has no table left to grant anything from.
    if (!m_lock)
        return std::nullopt;
    std::scoped_lock guard(*m_lock);
    GrantList matching;
    for_each_grant(command_key, window_label, webview_label, origin, [&matching](const CommandGrant& grant) {
        matching.push_back(grant);
        return true;
    });
    // No match becomes nullopt, so a returned list is never empty.
    if (matching.empty())
        return std::nullopt;
    return matching;
}

bool CommandAuthority::allows(std::string_view command_key, std::string_view window_label,
    std::string_view webview_label, const RequestOrigin& origin) const
{
    if (!m_lock)
        return false;
    std::scoped_lock guard(*m_lock);
    bool granted = false;
    for_each_grant(command_key, window_label, webview_label, origin, [&granted](const CommandGrant&) {
        granted = true;
        // Returning false ends the walk, as one match settles the answer.
        return false;
    });
    return granted;
}

} // namespace corvane::context
