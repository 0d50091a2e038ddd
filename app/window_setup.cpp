/*
 * Connects the command groups to web views through shared hooks, and walks the configured windows
 * twice: once to claim their data directories, once to create them with the bridge attached to
 * their hooks.
 */
#include "app/window_setup.hpp"

#include "context/config/shell_context.hpp"
#include "host/web/data_directory_lock.hpp"
#include "host/window/window_factory.hpp"

namespace corvane::app {

host::WebviewHooks webview_hooks(std::shared_ptr<const bridge::CommandGroupRegistry> groups)
{
    host::WebviewHooks hooks;
    // The lambda holds its own share of the registry, so the groups live as long as the hook. With
    // no groups, every address is allowed.
    hooks.navigation_rule = [groups](const std::string& uri) {
        bool allowed = true;
        // One refusal is final: after it, && skips allows_navigation for the remaining groups,
        // though for_each still visits them.
        groups->for_each(
            [&](bridge::CommandGroup& group) { allowed = allowed && group.allows_navigation(uri); });
        return allowed;
    };
    hooks.on_page_load
        = [groups](const std::string& label, host::PageLoadEvent event, const std::string& uri) {
              groups->for_each([&](bridge::CommandGroup& group) { group.on_page_load(label, event, uri); });
          };
    return hooks;
}

std::optional<std::filesystem::path> data_directory_in_use(const host::ShellHandle& handle)
{
    const context::ShellContext& shell_context = handle.shell_context();
    for (const auto& spec : shell_context.config.app_settings.windows) {
        if (!spec.create || spec.incognito)
            continue;
        auto directory = host::window_data_directory(spec, shell_context);
        // The search ends at the first directory in use, so those of later windows stay unclaimed.
        if (directory && host::claim_data_directory(*directory) == host::DataDirectoryClaim::InUse)
            return directory;
    }
    return std::nullopt;
}

Result<void> create_configured_windows(
    const host::ShellHandle& handle, const host::WebviewHooks& hooks, const bridge::BridgeEndpoint& bridge)
{
    for (const auto& spec : handle.shell_context().config.app_settings.windows) {
        if (!spec.create)
            continue;
        // A fresh copy per window keeps one label's bridge out of the next window's hooks.
        host::WebviewHooks with_bridge = hooks;
        bridge.attach(with_bridge, spec.label, spec.label,
            spec.use_https_scheme ? bridge::SchemeWord::Https : bridge::SchemeWord::Http);
        CORVANE_TRY(host::create_window(handle, spec, with_bridge));
    }
    return {};
}

} // namespace corvane::app
