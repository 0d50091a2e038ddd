/*
 * Converts the configured policy, given either as text or as a directive table, into one
 * AssetSecurityPolicy. The modification setting is a variant too: a bool switches completion on or
 * off as a whole, while a list names the directives to leave alone.
 */
#include "context/assets/asset_security_policy.hpp"

namespace corvane::context {

namespace {

std::string policy_text(const ContentSecurityPolicy& policy)
{
    if (const auto* text = std::get_if<std::string>(&policy))
        return *text;
    // A directive `img-src` with the sources `'self'` and `data:` becomes "img-src 'self' data:";
    // "; " goes in once there is text before it.
    std::string joined;
    for (const auto& [directive, sources] : std::get<CspDirectives>(policy)) {
        if (!joined.empty())
            joined += "; ";
        joined += directive;
        for (const auto& source : sources)
            joined += " " + source;
    }
    return joined;
}

} // namespace

std::optional<AssetSecurityPolicy> asset_security_policy(const SecuritySettings& security)
{
    if (!security.content_security_policy)
        return std::nullopt;
    AssetSecurityPolicy policy;
    policy.policy = policy_text(*security.content_security_policy);
    if (const auto* disabled = std::get_if<bool>(&security.csp_modification_disabled))
        policy.completion = *disabled ? AssetSecurityPolicy::Completion::Disabled
                                      : AssetSecurityPolicy::Completion::Allowed;
    else
        policy.untouched_directives = std::get<std::vector<std::string>>(security.csp_modification_disabled);
    return policy;
}

} // namespace corvane::context
