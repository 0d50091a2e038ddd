#pragma once

#include "bridge/command_group_registry.hpp"
#include "bridge/transport/bridge_endpoint.hpp"
#include "context/support/result.hpp"
#include "host/shell_manager.hpp"
#include "host/web/webview_hooks.hpp"

#include <filesystem>
#include <optional>

namespace corvane::app {

// What every web view gets from the layers above the host: the page scripts, the command
// groups' navigation rule and page-load hooks.
host::WebviewHooks webview_hooks(std::shared_ptr<const bridge::CommandGroupRegistry> groups);

// Creates, in configuration order, every configured window whose create flag is set, each web
// view with the page bridge of `bridge`.
// The data directory of a window to create at start-up that another process keeps its data in
// (the shell in another session of the user's), if there is one. Claims the others for this process.
std::optional<std::filesystem::path> data_directory_in_use(const host::ShellHandle&);

Result<void> create_configured_windows(
    const host::ShellHandle&, const host::WebviewHooks&, const bridge::BridgeEndpoint& bridge);

} // namespace corvane::app
