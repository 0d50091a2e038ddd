/*
 * Checks two layers of the permission table: the compiled group manifests, and the authority built
 * from them that decides whether a command key may run. Expected bundles and keys are written by
 * hand and compared with what the library returns. One fixture builds the real authority and
 * queries it with different keys, windows, web views and origins. The other assembles a tiny
 * manifest set for resolve_grants, where duplicate, deny, unknown and looping references fit in a
 * few names. The totals hang together: 326 permissions are 163 allow and deny pairs, and 92 of
 * those commands sit in default bundles.
 */
#include "context/permissions/compiled_permissions.hpp"
#include "context/permissions/permission_grant.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace corvane::context {
namespace {

using Names = std::vector<std::string>;

// The groups' default bundles written out by hand, commands in bundle order, to check the
// compiled manifests against.
struct GroupBundle {
    std::string manifest;
    // Counts allow and deny permissions together, so it is twice the number of declared commands:
    // "core:event" has 4 commands and 8 permissions.
    std::size_t permission_count;
    // Spelled with underscores, as in command keys, not as in permission identifiers. The list may
    // be shorter than half of permission_count: "core:window" declares 78 commands and grants 28
    // of them by default.
    Names default_commands;
};

// The table is built on the first call and lives until the program ends, so callers may keep
// references into it. "core" has no row because it declares no permissions of its own; a separate
// test covers it.
const std::vector<GroupBundle>& expected_bundles()
{
    // clang-format off
    static const std::vector<GroupBundle> bundles{
        {"core:app", 30,
         {"version", "name", "runtime_version", "identifier", "bundle_type", "register_listener", "remove_listener",
          "supports_multiple_windows"}},
        {"core:event", 8, {"listen", "unlisten", "emit", "emit_to"}},
        {"core:image", 10, {"new", "from_bytes", "from_path", "rgba", "size"}},
        {"core:menu", 44,
         {"new", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup", "create_default",
          "set_as_app_menu", "set_as_window_menu", "text", "set_text", "is_enabled", "set_enabled",
          "set_accelerator", "set_as_windows_menu_for_nsapp", "set_as_help_menu_for_nsapp", "is_checked",
          "set_checked", "set_icon"}},
        {"core:path", 16,
         {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename", "is_absolute"}},
        {"core:resources", 2, {"close"}},
        {"core:tray", 24,
         {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title", "set_visible",
          "set_temp_dir_path", "set_icon_as_template", "set_icon_with_as_template", "set_show_menu_on_left_click"}},
        {"core:webview", 36, {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"}},
        {"core:window", 156,
         {"get_all_windows", "scale_factor", "inner_position", "outer_position", "inner_size", "outer_size",
          "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated", "is_resizable",
          "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled", "title", "current_monitor",
          "primary_monitor", "monitor_from_point", "available_monitors", "cursor_position", "theme",
          "is_always_on_top", "activity_name", "scene_identifier", "internal_toggle_maximize"}},
    };
    // clang-format on
    return bundles;
}

// Turns a command name into the form used in permission identifiers: "emit_to" becomes "emit-to",
// while "listen" comes back unchanged. The argument is a copy, so the caller's string keeps its
// underscores.
std::string hyphenated(std::string command)
{
    std::ranges::replace(command, '_', '-');
    return command;
}

// Comparing vectors checks the iteration order as well as the names. "core" sorts first because it
// is a prefix of all the other keys.
TEST(CompiledPermissions, HoldsTenManifestsInByteOrder)
{
    ManifestMap manifests = compiled_manifests();
    Names keys;
    for (const auto& [key, manifest] : manifests)
        keys.push_back(key);
    EXPECT_EQ(keys,
        (Names { "core", "core:app", "core:event", "core:image", "core:menu", "core:path", "core:resources",
            "core:tray", "core:webview", "core:window" }));
}

// The entries are compared in the bundle's own order, which starts with path and differs from the
// byte order of the manifest map, so reordering the bundle fails here.
TEST(CompiledPermissions, CoreBundleNamesTheNineGroupBundlesInOrder)
{
    ManifestMap manifests = compiled_manifests();
    const GroupManifest& core = manifests.at("core");
    EXPECT_TRUE(core.permissions.empty());
    EXPECT_TRUE(core.bundles.empty());
    // This has to be fatal: the checks below dereference the optional bundle.
    ASSERT_TRUE(core.default_bundle);
    EXPECT_EQ(core.default_bundle->identifier, "default");
    EXPECT_EQ(core.default_bundle->description, "");
    EXPECT_EQ(core.default_bundle->permissions,
        (Names { "core:path:default", "core:event:default", "core:window:default", "core:webview:default",
            "core:app:default", "core:image:default", "core:resources:default", "core:menu:default",
            "core:tray:default" }));
}

TEST(CompiledPermissions, EveryGroupHasItsCountAndDefaultBundle)
{
    ManifestMap manifests = compiled_manifests();
    std::size_t permissions = 0;
    for (const GroupBundle& expected : expected_bundles()) {
        SCOPED_TRACE(expected.manifest);
        const GroupManifest& manifest = manifests.at(expected.manifest);
        EXPECT_EQ(manifest.permissions.size(), expected.permission_count);
        permissions += manifest.permissions.size();
        EXPECT_TRUE(manifest.bundles.empty());
        EXPECT_FALSE(manifest.global_scope_schema);
        ASSERT_TRUE(manifest.default_bundle);
        EXPECT_EQ(manifest.default_bundle->identifier, "default");
        Names bundle_entries;
        // Rebuilds the identifiers the bundle should list, so "emit_to" is expected as
        // "allow-emit-to". The vectors are then compared in order, which is why the hand-written
        // commands must keep bundle order.
        for (const std::string& command : expected.default_commands)
            bundle_entries.push_back("allow-" + hyphenated(command));
        EXPECT_EQ(manifest.default_bundle->permissions, bundle_entries);
    }
    // 30 + 8 + 10 + 44 + 16 + 2 + 24 + 36 + 156 = 326. A permission added to a group changes its
    // row above, this sum and the command count of 163 in the tests below.
    EXPECT_EQ(permissions, 326u);
}

// Walks the permissions of each manifest and checks that the map key, the stored identifier and
// the single command agree, that the opposite list is empty, and that the allow or deny twin
// exists in the same manifest.
TEST(CompiledPermissions, EveryCommandHasExactlyAnAllowAndADenyPermission)
{
    ManifestMap manifests = compiled_manifests();
    std::set<std::string> commands;
    for (const auto& [key, manifest] : manifests) {
        for (const auto& [identifier, permission] : manifest.permissions) {
            SCOPED_TRACE(key + ":" + identifier);
            EXPECT_EQ(permission.identifier, identifier);
            EXPECT_FALSE(permission.version || permission.description || permission.scope_allow
                || permission.scope_deny || permission.platforms);
            // An identifier without the "allow-" prefix is treated as a deny permission. One with
            // some third prefix does not slip through, because the rebuilt name below starts with
            // "deny-" and would differ.
            bool allow = identifier.starts_with("allow-");
            const Names& granted = allow ? permission.allow : permission.deny;
            const Names& other = allow ? permission.deny : permission.allow;
            // Fatal because front() on an empty list below would be undefined behaviour.
            ASSERT_EQ(granted.size(), 1u);
            EXPECT_TRUE(other.empty());
            EXPECT_EQ(identifier, (allow ? "allow-" : "deny-") + hyphenated(granted.front()));
            // For "allow-emit-to" the command is "emit_to", so the partner looked up is
            // "deny-emit-to".
            std::string partner = (allow ? "deny-" : "allow-") + hyphenated(granted.front());
            EXPECT_TRUE(manifest.permissions.contains(partner)) << "missing " << partner;
            // Only the allow side is collected, so each pair counts once. The manifest key is part
            // of the entry because groups share command names: "new" exists in image, menu and
            // tray, and would otherwise collapse into one.
            if (allow)
                commands.insert(key + "|" + granted.front());
        }
    }
    EXPECT_EQ(commands.size(), 163u);
}

// Picks out commands that the default bundles leave out, such as set_title and start_dragging, to
// show that a manifest declares more than it grants. It also pins the two spellings: the
// identifier has hyphens, the command inside it keeps underscores.
TEST(CompiledPermissions, DeclaresUngrantedAndRenamedCommands)
{
    ManifestMap manifests = compiled_manifests();
    const auto& window = manifests.at("core:window").permissions;
    ASSERT_TRUE(window.contains("allow-set-title"));
    EXPECT_EQ(window.at("allow-set-title").allow, Names { "set_title" });
    EXPECT_TRUE(window.contains("deny-start-dragging"));
    const auto& app = manifests.at("core:app").permissions;
    ASSERT_TRUE(app.contains("allow-runtime-version"));
    EXPECT_EQ(app.at("allow-runtime-version").allow, Names { "runtime_version" });
    EXPECT_TRUE(app.contains("deny-runtime-version"));
    EXPECT_TRUE(app.contains("allow-set-dock-visibility"));
    EXPECT_TRUE(manifests.at("core:webview").permissions.contains("deny-webview-show"));
}

// The "core:" prefix gives way to "plugin:", and "|" separates group and command. The command
// keeps its underscores here, unlike in permission identifiers.
TEST(CompiledPermissions, CommandKeyDropsTheCorePrefix)
{
    EXPECT_EQ(command_key("core:window", "set_title"), "plugin:window|set_title");
    EXPECT_EQ(command_key("core:path", "resolve_directory"), "plugin:path|resolve_directory");
}

// The 92 command keys granted to local pages in the window "main", written out by hand.
const std::set<std::string>& expected_allowed_keys()
{
    // clang-format off
    static const std::set<std::string> keys{
        "plugin:app|bundle_type", "plugin:app|identifier", "plugin:app|name", "plugin:app|register_listener",
        "plugin:app|remove_listener", "plugin:app|supports_multiple_windows", "plugin:app|runtime_version",
        "plugin:app|version",
        "plugin:event|emit", "plugin:event|emit_to", "plugin:event|listen", "plugin:event|unlisten",
        "plugin:image|from_bytes", "plugin:image|from_path", "plugin:image|new", "plugin:image|rgba",
        "plugin:image|size",
        "plugin:menu|append", "plugin:menu|create_default", "plugin:menu|get", "plugin:menu|insert",
        "plugin:menu|is_checked", "plugin:menu|is_enabled", "plugin:menu|items", "plugin:menu|new",
        "plugin:menu|popup", "plugin:menu|prepend", "plugin:menu|remove", "plugin:menu|remove_at",
        "plugin:menu|set_accelerator", "plugin:menu|set_as_app_menu", "plugin:menu|set_as_help_menu_for_nsapp",
        "plugin:menu|set_as_window_menu", "plugin:menu|set_as_windows_menu_for_nsapp", "plugin:menu|set_checked",
        "plugin:menu|set_enabled", "plugin:menu|set_icon", "plugin:menu|set_text", "plugin:menu|text",
        "plugin:path|basename", "plugin:path|dirname", "plugin:path|extname", "plugin:path|is_absolute",
        "plugin:path|join", "plugin:path|normalize", "plugin:path|resolve", "plugin:path|resolve_directory",
        "plugin:resources|close",
        "plugin:tray|get_by_id", "plugin:tray|new", "plugin:tray|remove_by_id", "plugin:tray|set_icon",
        "plugin:tray|set_icon_as_template", "plugin:tray|set_icon_with_as_template", "plugin:tray|set_menu",
        "plugin:tray|set_show_menu_on_left_click", "plugin:tray|set_temp_dir_path", "plugin:tray|set_title",
        "plugin:tray|set_tooltip", "plugin:tray|set_visible",
        "plugin:webview|get_all_webviews", "plugin:webview|internal_toggle_devtools",
        "plugin:webview|webview_position", "plugin:webview|webview_size",
        "plugin:window|activity_name", "plugin:window|available_monitors", "plugin:window|current_monitor",
        "plugin:window|cursor_position", "plugin:window|get_all_windows", "plugin:window|inner_position",
        "plugin:window|inner_size", "plugin:window|internal_toggle_maximize", "plugin:window|is_always_on_top",
        "plugin:window|is_closable", "plugin:window|is_decorated", "plugin:window|is_enabled",
        "plugin:window|is_focused", "plugin:window|is_fullscreen", "plugin:window|is_maximizable",
        "plugin:window|is_maximized", "plugin:window|is_minimizable", "plugin:window|is_minimized",
        "plugin:window|is_resizable", "plugin:window|is_visible", "plugin:window|monitor_from_point",
        "plugin:window|outer_position", "plugin:window|outer_size", "plugin:window|primary_monitor",
        "plugin:window|scale_factor", "plugin:window|scene_identifier", "plugin:window|theme",
        "plugin:window|title",
    };
    // clang-format on
    return keys;
}

// Every command key the manifests declare, granted or not.
std::vector<std::string> declared_keys(const CommandAuthority& authority)
{
    std::vector<std::string> keys;
    for (const auto& [manifest_key, manifest] : authority.manifests()) {
        for (const auto& [identifier, permission] : manifest.permissions) {
            // Reading the allow lists alone is enough, since the deny twin names the same command.
            // Reading both would give 326 keys with each one doubled.
            for (const std::string& command : permission.allow)
                keys.push_back(command_key(manifest_key, command));
        }
    }
    return keys;
}

// GoogleTest creates a new fixture object for each test, so each one queries an authority it built
// itself.
class CompiledAuthority : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto built = build_compiled_authority();
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests can
        // dereference the authority without checking it.
        ASSERT_TRUE(built) << built.error().message;
        authority = std::make_unique<CommandAuthority>(std::move(built).value());
    }

    // The defaults describe the one caller that is granted anything: a local page in window
    // "main". A test overrides just the argument it varies, so a refusal can be traced to that
    // argument.
    [[nodiscard]] bool allows(std::string_view key, std::string_view window = "main",
        std::string_view webview = "main", const RequestOrigin& origin = RequestOrigin::local()) const
    {
        return authority->resolve(key, window, webview, origin).has_value();
    }

    // Null until SetUp has built the authority.
    std::unique_ptr<CommandAuthority> authority;
};

// Checks the table itself and not the answers drawn from it: each key carries exactly one local
// grant for "main" without a scope, and the deny and scope tables stay empty.
TEST_F(CompiledAuthority, AllowedTableIsTheExpansionOfTheOneGrant)
{
    // Guards the hand-written set: a key entered twice would collapse into one and leave fewer
    // than 92.
    ASSERT_EQ(expected_allowed_keys().size(), 92u);
    std::set<std::string> keys;
    for (const auto& [key, grants] : authority->allowed()) {
        keys.insert(key);
        SCOPED_TRACE(key);
        ASSERT_EQ(grants.size(), 1u);
        const CommandGrant& grant = grants.front();
        EXPECT_TRUE(grant.origin.is_local());
        ASSERT_EQ(grant.windows.size(), 1u);
        EXPECT_EQ(grant.windows.front().text(), "main");
        // An empty list here does not mean that no web view matches; WebViewLabelPlaysNoPart shows
        // that the window alone decides.
        EXPECT_TRUE(grant.web_views.empty());
        EXPECT_FALSE(grant.scope_id);
    }
    EXPECT_EQ(keys, expected_allowed_keys());
    EXPECT_TRUE(authority->denied().empty());
    EXPECT_TRUE(authority->command_scopes().empty());
    EXPECT_TRUE(authority->global_scopes().empty());
    EXPECT_FALSE(authority->has_app_manifest());
    EXPECT_EQ(authority->manifests(), compiled_manifests());
}

// Asks about all 163 declared keys, so both a missing grant and an extra one are noticed. The
// remaining 71 must be refused.
TEST_F(CompiledAuthority, ExactlyTheGrantedKeysResolveForALocalPageInMain)
{
    std::vector<std::string> keys = declared_keys(*authority);
    ASSERT_EQ(keys.size(), 163u);
    std::size_t allowed = 0;
    for (const std::string& key : keys) {
        auto grants = authority->resolve(key, "main", "main", RequestOrigin::local());
        EXPECT_EQ(grants.has_value(), expected_allowed_keys().contains(key)) << key;
        if (grants) {
            ++allowed;
            // With one matching grant per key and nothing denied, the list that resolve returns
            // equals the whole table entry.
            EXPECT_EQ(*grants, authority->allowed().at(key)) << key;
        }
    }
    // The loop visits declared keys only, so an expected key that no manifest declares would go
    // unnoticed there. This count catches it.
    EXPECT_EQ(allowed, 92u);
}

// set_title and start_dragging are refused although nothing denies them: the deny table is empty,
// and being absent from the allowed table is enough.
TEST_F(CompiledAuthority, DeclaredButUngrantedPermissionIsRefused)
{
    EXPECT_TRUE(allows("plugin:window|title"));
    EXPECT_FALSE(allows("plugin:window|set_title"));
    EXPECT_FALSE(allows("plugin:window|start_dragging"));
    EXPECT_TRUE(allows("plugin:window|internal_toggle_maximize"));
}

// Window and web view are the ones that succeed for a local page, so the origin alone causes the
// refusal.
TEST_F(CompiledAuthority, RemotePagesGetNothing)
{
    for (const std::string& key : expected_allowed_keys()) {
        EXPECT_FALSE(allows(key, "main", "main", RequestOrigin::remote("https://elsewhere.example/page")))
            << key;
    }
}

// The labels vary "main" by case, by a space at either end, by a missing letter and by added text,
// so trimming, case folding or prefix matching would each make one of them pass.
TEST_F(CompiledAuthority, OnlyTheWindowLabelledExactlyMainIsGranted)
{
    for (std::string_view window : { "main ", " main", "Main", "MAIN", "mai", "main2", "main/child", "" })
        EXPECT_FALSE(allows("plugin:window|title", window)) << "window `" << window << "`";
}

TEST_F(CompiledAuthority, WebViewLabelPlaysNoPart)
{
    for (std::string_view webview : { "main", "other", "Main", "" })
        EXPECT_TRUE(allows("plugin:window|title", "main", webview)) << "web view `" << webview << "`";
    // The reverse case: a web view called "main" does not make up for a window with another label.
    EXPECT_FALSE(allows("plugin:window|title", "other", "main"));
}

// Each key is a near miss of the granted "plugin:window|title": extra text, a space, another case,
// a missing part or the manifest's own "core:" prefix. None may be normalised into a match.
TEST_F(CompiledAuthority, KeysAreComparedWhole)
{
    for (std::string_view key :
        { "plugin:window|title|x", "plugin:window|title ", " plugin:window|title", "plugin:window|Title",
            "plugin:window|", "plugin:window", "window|title", "plugin:core:window|title", "title", "" }) {
        EXPECT_FALSE(allows(key)) << "key `" << key << "`";
    }
}

TEST_F(CompiledAuthority, TrayCommandsPassTheTable)
{
    EXPECT_TRUE(allows("plugin:tray|new"));
    EXPECT_TRUE(allows("plugin:tray|set_show_menu_on_left_click"));
}

// A small manifest set to show how grants expand.
class GrantExpansion : public ::testing::Test {
protected:
    // Builds two manifests: "core:shop" with its permissions and bundles, and "core", which only
    // points to the shop's default bundle. This repeats in small the two levels of the compiled
    // set.
    void SetUp() override
    {
        GroupManifest shop;
        // Each command gets an allow and a deny twin, so three commands give six permissions.
        // "refund" is in no bundle and is reached only by naming its permission.
        for (std::string command : { "list", "buy", "refund" }) {
            CommandPermission allow;
            allow.identifier = "allow-" + command;
            allow.allow = { command };
            shop.permissions.emplace(allow.identifier, allow);
            CommandPermission deny;
            deny.identifier = "deny-" + command;
            deny.deny = { command };
            shop.permissions.emplace(deny.identifier, deny);
        }
        // A bundle that reaches "allow-list" twice: through itself and through "browse".
        shop.default_bundle = PermissionBundle { "default", "", { "allow-list", "browse", "allow-buy" } };
        shop.bundles.emplace("browse", PermissionBundle { "browse", "", { "allow-list" } });
        // The second entry names this same bundle, so following references without remembering the
        // path would never end. It is kept out of the default bundle, or each grant of
        // "core:default" would fail.
        shop.bundles.emplace("loop", PermissionBundle { "loop", "", { "allow-list", "core:shop:loop" } });
        manifests.emplace("core:shop", std::move(shop));
        GroupManifest core;
        // The full name is used because the target lies in another manifest; the shop's own
        // bundles can name "allow-list" without a prefix.
        core.default_bundle = PermissionBundle { "default", "", { "core:shop:default" } };
        manifests.emplace("core", std::move(core));
    }

    // Sets permissions and windows and leaves the other fields at their defaults. The window text
    // must be a valid pattern, since the parse result is unwrapped unchecked.
    static PermissionGrant grant(Names permissions, std::string_view window)
    {
        PermissionGrant result;
        result.permissions = std::move(permissions);
        result.windows = { LabelPattern::parse(window).value() };
        return result;
    }

    ManifestMap manifests;
};

// "core:default" leads to "core:shop:default", which yields list, then list again through
// "browse", then buy. The main grant still adds one entry for list, and the aux grant adds the
// second, hence a size of 2. "refund" appears nowhere.
TEST_F(GrantExpansion, BundlesExpandToOneEntryPerGrant)
{
    std::vector<PermissionGrant> grants { grant({ "core:default" }, "main"),
        grant({ "core:shop:allow-list" }, "aux") };
    auto resolved = resolve_grants(manifests, grants);
    ASSERT_TRUE(resolved) << resolved.error().message;
    Names keys;
    for (const auto& [key, grants_of_key] : resolved->allowed)
        keys.push_back(key);
    EXPECT_EQ(keys, (Names { "plugin:shop|buy", "plugin:shop|list" }));
    const GrantList& list = resolved->allowed.at("plugin:shop|list");
    ASSERT_EQ(list.size(), 2u);
    // Entries follow the order of the grants passed in, so the one for "main" comes first.
    EXPECT_EQ(list[0].windows.front().text(), "main");
    EXPECT_EQ(list[1].windows.front().text(), "aux");
    EXPECT_TRUE(resolved->denied.empty());
}

// Granting a deny permission puts its command in the denied table under the same kind of key and
// adds nothing to the allowed one.
TEST_F(GrantExpansion, GrantedDenyPermissionsFillTheDenyTable)
{
    std::vector<PermissionGrant> grants { grant({ "core:shop:deny-refund" }, "*") };
    auto resolved = resolve_grants(manifests, grants);
    ASSERT_TRUE(resolved);
    EXPECT_TRUE(resolved->allowed.empty());
    ASSERT_TRUE(resolved->denied.contains("plugin:shop|refund"));
    EXPECT_EQ(resolved->denied.at("plugin:shop|refund").size(), 1u);
}

// Four ways to fail: a permission the manifest lacks, a manifest that does not exist, a name
// without a manifest prefix, and a bundle that contains itself. The whole resolution fails instead
// of skipping the bad entry.
TEST_F(GrantExpansion, BadReferencesAreErrors)
{
    for (Names permissions : std::vector<Names> {
             { "core:shop:allow-fly" }, { "core:bank:default" }, { "default" }, { "core:shop:loop" } }) {
        // The names are passed as a copy, so permissions.front() is still there for the failure
        // message.
        std::vector<PermissionGrant> grants { grant(permissions, "main") };
        EXPECT_FALSE(resolve_grants(manifests, grants)) << permissions.front();
    }
}

} // namespace
} // namespace corvane::context
