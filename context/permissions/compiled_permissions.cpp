/*
 * Builds permission manifests from constant command tables and resolves one fixed grant against
 * them. Each table row becomes a manifest in which every command has an allow and a deny
 * permission, and the leading commands also enter the default bundle. The separate "core" manifest
 * holds no permissions of its own, only references to the default bundles of the groups. To make
 * the authority, the grant is resolved while the manifests are still in place, and then manifests
 * and result are moved into it together.
 */
#include "context/permissions/compiled_permissions.hpp"

#include "context/permissions/permission_grant.hpp"

#include <array>
#include <span>
#include <string_view>

namespace corvane::context {

namespace {

using namespace std::string_view_literals;

// The commands of one group: first those of its default bundle, in bundle order, then the ones that
// are declared (with their two permissions) but granted to nobody.
struct GroupCommands {
    // The core bundle below refers to groups by this key, so "core:window" must be spelled the
    // same in both places.
    std::string_view manifest_key;
    // A view, not a copy: it must point at an array with static storage, as the constexpr tables
    // below have.
    std::span<const std::string_view> commands;
    // The commands below this index enter the default bundle. For "core:app" it is 8, so indexes 0
    // to 7 ("version" to "supports_multiple_windows") are in and "app_hide" at index 8 is out.
    // Adding, removing or moving a command across that border means changing this number too.
    std::size_t default_count;
};

// The command tables read best packed.
// clang-format off
constexpr std::array app_commands{
    "version"sv, "name"sv, "runtime_version"sv, "identifier"sv, "bundle_type"sv, "register_listener"sv,
    "remove_listener"sv, "supports_multiple_windows"sv,
    // not in the default bundle
    "app_hide"sv, "app_show"sv, "default_window_icon"sv, "fetch_data_store_identifiers"sv, "remove_data_store"sv,
    "set_app_theme"sv, "set_dock_visibility"sv,
};

constexpr std::array event_commands{"listen"sv, "unlisten"sv, "emit"sv, "emit_to"sv};

constexpr std::array image_commands{"new"sv, "from_bytes"sv, "from_path"sv, "rgba"sv, "size"sv};

constexpr std::array menu_commands{
    "new"sv, "append"sv, "prepend"sv, "insert"sv, "remove"sv, "remove_at"sv, "items"sv, "get"sv, "popup"sv,
    "create_default"sv, "set_as_app_menu"sv, "set_as_window_menu"sv, "text"sv, "set_text"sv, "is_enabled"sv,
    "set_enabled"sv, "set_accelerator"sv, "set_as_windows_menu_for_nsapp"sv, "set_as_help_menu_for_nsapp"sv,
    "is_checked"sv, "set_checked"sv, "set_icon"sv,
};

constexpr std::array path_commands{
    "resolve_directory"sv, "resolve"sv, "normalize"sv, "join"sv, "dirname"sv, "extname"sv, "basename"sv,
    "is_absolute"sv,
};

constexpr std::array resources_commands{"close"sv};

constexpr std::array tray_commands{
    "new"sv, "get_by_id"sv, "remove_by_id"sv, "set_icon"sv, "set_menu"sv, "set_tooltip"sv, "set_title"sv,
    "set_visible"sv, "set_temp_dir_path"sv, "set_icon_as_template"sv, "set_icon_with_as_template"sv,
    "set_show_menu_on_left_click"sv,
};

constexpr std::array webview_commands{
    "get_all_webviews"sv, "webview_position"sv, "webview_size"sv, "internal_toggle_devtools"sv,
    // not in the default bundle
    "clear_all_browsing_data"sv, "create_webview"sv, "create_webview_window"sv, "print"sv, "reparent"sv,
    "set_webview_auto_resize"sv, "set_webview_background_color"sv, "set_webview_focus"sv,
    "set_webview_position"sv, "set_webview_size"sv, "set_webview_zoom"sv, "webview_close"sv, "webview_hide"sv,
    "webview_show"sv,
};

constexpr std::array window_commands{
    "get_all_windows"sv, "scale_factor"sv, "inner_position"sv, "outer_position"sv, "inner_size"sv,
    "outer_size"sv, "is_fullscreen"sv, "is_minimized"sv, "is_maximized"sv, "is_focused"sv, "is_decorated"sv,
    "is_resizable"sv, "is_maximizable"sv, "is_minimizable"sv, "is_closable"sv, "is_visible"sv, "is_enabled"sv,
    "title"sv, "current_monitor"sv, "primary_monitor"sv, "monitor_from_point"sv, "available_monitors"sv,
    "cursor_position"sv, "theme"sv, "is_always_on_top"sv, "activity_name"sv, "scene_identifier"sv,
    "internal_toggle_maximize"sv,
    // not in the default bundle
    "center"sv, "close"sv, "create"sv, "destroy"sv, "hide"sv, "maximize"sv, "minimize"sv,
    "request_user_attention"sv, "set_always_on_bottom"sv, "set_always_on_top"sv, "set_background_color"sv,
    "set_badge_count"sv, "set_badge_label"sv, "set_closable"sv, "set_content_protected"sv, "set_cursor_grab"sv,
    "set_cursor_icon"sv, "set_cursor_position"sv, "set_cursor_visible"sv, "set_decorations"sv, "set_effects"sv,
    "set_enabled"sv, "set_focus"sv, "set_focusable"sv, "set_fullscreen"sv, "set_icon"sv,
    "set_ignore_cursor_events"sv, "set_max_size"sv, "set_maximizable"sv, "set_min_size"sv,
    "set_minimizable"sv, "set_overlay_icon"sv, "set_position"sv, "set_progress_bar"sv, "set_resizable"sv,
    "set_shadow"sv, "set_simple_fullscreen"sv, "set_size"sv, "set_size_constraints"sv, "set_skip_taskbar"sv,
    "set_theme"sv, "set_title"sv, "set_title_bar_style"sv, "set_visible_on_all_workspaces"sv, "show"sv,
    "start_dragging"sv, "start_resize_dragging"sv, "toggle_maximize"sv, "unmaximize"sv, "unminimize"sv,
};

// A count equal to the table's size, like 22 for "core:menu", puts the whole group in its default
// bundle. For "core:window" 28 makes "internal_toggle_maximize" the last command inside and
// "center" the first one outside.
constexpr std::array groups{
    GroupCommands{"core:app", app_commands, 8},
    GroupCommands{"core:event", event_commands, 4},
    GroupCommands{"core:image", image_commands, 5},
    GroupCommands{"core:menu", menu_commands, 22},
    GroupCommands{"core:path", path_commands, 8},
    GroupCommands{"core:resources", resources_commands, 1},
    GroupCommands{"core:tray", tray_commands, 12},
    GroupCommands{"core:webview", webview_commands, 4},
    GroupCommands{"core:window", window_commands, 28},
};

// The "core" default bundle: every group's default bundle, in this order.
constexpr std::array core_default_bundle{
    "core:path:default"sv, "core:event:default"sv, "core:window:default"sv, "core:webview:default"sv,
    "core:app:default"sv, "core:image:default"sv, "core:resources:default"sv, "core:menu:default"sv,
    "core:tray:default"sv,
};
// clang-format on

// The one grant of this build: the "core" default bundle, for local pages in the window "main".
constexpr std::string_view granted_bundle = "core:default";
// Parsed as a label pattern; without glob characters it matches only the identical label, so
// "main2" does not fit.
constexpr std::string_view granted_window = "main";

constexpr std::string_view core_manifest_key = "core";

// "allow-set-title" from "allow-" and "set_title".
std::string permission_identifier(std::string_view prefix, std::string_view command)
{
    std::string identifier(prefix);
    // Only the identifier gets hyphens. The permission's allow or deny list keeps the underscores,
    // because command keys are built from that list.
    for (char c : command)
        identifier.push_back(c == '_' ? '-' : c);
    return identifier;
}

// Gives each command two permissions: "set_title" yields "allow-set-title" and "deny-set-title",
// both listing "set_title". The position in the table decides only whether the allow permission
// also enters the default bundle.
GroupManifest group_manifest(const GroupCommands& group)
{
    GroupManifest manifest;
    // Its entries will be bare identifiers such as "allow-version", which expansion looks up in
    // this same manifest.
    PermissionBundle bundle { std::string(PermissionBundle::k_default_identifier), {}, {} };
    for (std::size_t i = 0; i < group.commands.size(); ++i) {
        std::string command(group.commands[i]);
        CommandPermission allow;
        allow.identifier = permission_identifier("allow-", command);
        allow.allow = { command };
        CommandPermission deny;
        deny.identifier = permission_identifier("deny-", command);
        deny.deny = { command };
        // This copy must be taken before the permission is moved below. Deny identifiers are left
        // out, so the default bundle denies nothing.
        if (i < group.default_count)
            bundle.permissions.push_back(allow.identifier);
        // The key can be read from the object being moved because a pair builds its first member,
        // the key, before its second.
        manifest.permissions.emplace(allow.identifier, std::move(allow));
        manifest.permissions.emplace(deny.identifier, std::move(deny));
    }
    manifest.default_bundle = std::move(bundle);
    return manifest;
}

} // namespace

ManifestMap compiled_manifests()
{
    ManifestMap manifests;
    GroupManifest core;
    // These entries need their manifest key in front: a bare "default" would be looked up in
    // "core" itself and lead back to this bundle.
    core.default_bundle = PermissionBundle { std::string(PermissionBundle::k_default_identifier), {},
        { core_default_bundle.begin(), core_default_bundle.end() } };
    manifests.emplace(core_manifest_key, std::move(core));
    for (const GroupCommands& group : groups)
        manifests.emplace(group.manifest_key, group_manifest(group));
    return manifests;
}

Result<CommandAuthority> build_compiled_authority()
{
    ManifestMap manifests = compiled_manifests();
    // The grant lists a window pattern and no web view pattern, so only the window label can make
    // it fit.
    PermissionGrant grant {
        .permissions = { std::string(granted_bundle) },
        .origin = OriginKind::local(),
        .windows = { CORVANE_TRY(LabelPattern::parse(granted_window)) },
        .web_views = {},
        .scope_id = std::nullopt,
    };
    // The span views the single local grant without copying it. Resolution reads the manifests by
    // reference, so it has to finish before they are moved; the result holds its own keys and
    // copies of the grant's fields.
    ResolvedCommands resolved = CORVANE_TRY(resolve_grants(manifests, std::span(&grant, 1)));
    resolved.has_app_manifest = false;
    return CommandAuthority(std::move(manifests), std::move(resolved));
}

} // namespace corvane::context
