#pragma once

#include "context/assets/csp_completion.hpp"
#include "context/config/shell_config.hpp"

#include <optional>

namespace corvane::context {

// The configured content security policy in the form the asset answers complete it in: one policy
// text ("directive source …; directive source …", directives in name order when the policy is
// given as a table) with how far the shell may add to it. Nothing when no policy is configured.
std::optional<AssetSecurityPolicy> asset_security_policy(const SecuritySettings& security);

} // namespace corvane::context
