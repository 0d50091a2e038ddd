#pragma once

#include "context/assets/asset_table.hpp"
#include "context/assets/window_icon.hpp"
#include "context/config/app_identity.hpp"
#include "context/config/shell_config.hpp"
#include "context/permissions/command_authority.hpp"

#include <memory>
#include <optional>

namespace corvane::context {

// Everything the shell is configured with, built once by build_context() and read-only afterwards.
// Move-only (the authority is), so it can be built on the context thread and handed over; readers on
// other threads need no lock because nothing writes it once built.
struct ShellContext {
    ShellConfig config;
    AppIdentity identity;
    std::optional<WindowIcon> default_window_icon;
    CommandAuthority authority;
    std::shared_ptr<const AssetTable> assets; // never null
};

} // namespace corvane::context
