/*
 * Resolves directory kinds to paths in a made-up environment and checks the paths or the errors.
 * FakeSystem holds variables, files and existing paths in maps and hands out a PathEnvironment
 * whose functions look into them, so no result depends on the machine. Most tests run a table of
 * cases through the resolved helper: first the fallbacks under the home directory, then the XDG
 * variables, a missing home and the rule for the resource directory. The last test joins paths
 * onto a directory that is already resolved.
 */
#include "bridge/core/paths/directory_resolver.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace corvane::bridge {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// An environment made of plain maps: variables, files and the paths that exist.
struct FakeSystem {
    // The map's std::less<> lets find() take the string_view from the lookup below without
    // building a string first.
    Variables variables;
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> canonical; // existing path -> its canonical form

    // The three functions capture this, so the FakeSystem must outlive the environment, and they
    // see changes made to the maps later. Passing std::nullopt stands for a user without a home
    // directory; leaving the argument out gives /home/u.
    PathEnvironment environment(std::optional<std::string> home = "/home/u") const
    {
        PathEnvironment environment;
        environment.variable = [this](std::string_view name) -> std::optional<std::string> {
            // An unset variable gives no value, but one set to "" gives an empty string. The
            // resolver must treat the two alike, as the XDG test checks.
            auto found = variables.find(name);
            return found == variables.end() ? std::nullopt : std::optional(found->second);
        };
        environment.read_file = [this](const std::string& path) -> std::optional<std::string> {
            auto found = files.find(path);
            return found == files.end() ? std::nullopt : std::optional(found->second);
        };
        // A path without an entry counts as not existing, so by default no path exists.
        environment.canonical = [this](const std::string& path) -> std::optional<std::string> {
            auto found = canonical.find(path);
            return found == canonical.end() ? std::nullopt : std::optional(found->second);
        };
        environment.home = std::move(home);
        // Installed under /usr/bin, so the resource directory falls to /usr/lib plus the product
        // name unless a test changes these fields.
        environment.executable = "/usr/bin/corvane-ecommerce";
        environment.identifier = "com.corvane.ecommerce";
        environment.product_name = "Corvane E-Commerce";
        return environment;
    }
};

// The values keep $HOME as written in such files; the resolver has to put the home directory in
// its place, so "$HOME/Music" becomes /home/u/Music.
constexpr std::string_view k_user_dirs = "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                         "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                         "XDG_TEMPLATES_DIR=\"$HOME/Templates\"\n"
                                         "XDG_PUBLICSHARE_DIR=\"$HOME/Public\"\n"
                                         "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                                         "XDG_MUSIC_DIR=\"$HOME/Music\"\n"
                                         "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n"
                                         "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n";

// Folds a failure into the string as "error: " plus its message, so that one table can list paths
// and failures side by side.
std::string resolved(DirectoryKind kind, const PathEnvironment& environment)
{
    auto directory = resolve_directory(kind, environment);
    return directory ? *directory : "error: " + directory.error().message;
}

TEST(DirectoryResolver, HomeFallbacksWithoutXdgVariables)
{
    FakeSystem system;
    // XDG_CONFIG_HOME is not set, so the file is looked for under .config in the home directory.
    system.files["/home/u/.config/user-dirs.dirs"] = std::string(k_user_dirs);
    // The App kinds add the identifier to their base directory, and AppLog adds logs after that:
    // /home/u/.local/share, then com.corvane.ecommerce, then logs. Runtime has no fallback and
    // stays unknown.
    const std::pair<DirectoryKind, std::string> cases[] = {
        { DirectoryKind::Audio, "/home/u/Music" },
        { DirectoryKind::Cache, "/home/u/.cache" },
        { DirectoryKind::Config, "/home/u/.config" },
        { DirectoryKind::Data, "/home/u/.local/share" },
        { DirectoryKind::LocalData, "/home/u/.local/share" },
        { DirectoryKind::Document, "/home/u/Documents" },
        { DirectoryKind::Download, "/home/u/Downloads" },
        { DirectoryKind::Picture, "/home/u/Pictures" },
        { DirectoryKind::Public, "/home/u/Public" },
        { DirectoryKind::Video, "/home/u/Videos" },
        { DirectoryKind::Resource, "/usr/lib/Corvane E-Commerce" },
        { DirectoryKind::Temp, "/tmp" },
        { DirectoryKind::AppConfig, "/home/u/.config/com.corvane.ecommerce" },
        { DirectoryKind::AppData, "/home/u/.local/share/com.corvane.ecommerce" },
        { DirectoryKind::AppLocalData, "/home/u/.local/share/com.corvane.ecommerce" },
        { DirectoryKind::AppCache, "/home/u/.cache/com.corvane.ecommerce" },
        { DirectoryKind::AppLog, "/home/u/.local/share/com.corvane.ecommerce/logs" },
        { DirectoryKind::Desktop, "/home/u/Desktop" },
        { DirectoryKind::Executable, "/home/u/.local/bin" },
        { DirectoryKind::Font, "/home/u/.local/share/fonts" },
        { DirectoryKind::Home, "/home/u" },
        { DirectoryKind::Runtime, "error: unknown path" },
        { DirectoryKind::Template, "/home/u/Templates" },
    };
    // Makes a kind that is added to the table fail here until it gets a case of its own. It
    // compares counts, so a kind listed twice would not be noticed.
    ASSERT_EQ(std::size(cases), k_directory_kinds.size());
    for (const auto& [kind, expected] : cases)
        EXPECT_EQ(resolved(kind, system.environment()), expected) << static_cast<int>(kind);
}

TEST(DirectoryResolver, XdgVariablesWhenAbsolute)
{
    FakeSystem system;
    system.variables = {
        { "XDG_CACHE_HOME", "/c" },
        { "XDG_CONFIG_HOME", "/cfg" },
        { "XDG_DATA_HOME", "/d" },
        { "XDG_BIN_HOME", "/b" },
        { "XDG_RUNTIME_DIR", "/run/user/1000" },
        { "TMPDIR", "/var/tmp" },
    };
    // The user-dirs file is read from the configured config directory.
    system.files["/cfg/user-dirs.dirs"] = "XDG_MUSIC_DIR=\"/media/music\"\n";
    // Kinds built on another one follow its variable: XDG_DATA_HOME is /d, so Font becomes
    // /d/fonts and AppLog lies under /d as well. /media/music is absolute and is used as it
    // stands, without the home directory.
    const std::pair<DirectoryKind, std::string> cases[] = {
        { DirectoryKind::Cache, "/c" }, { DirectoryKind::Config, "/cfg" }, { DirectoryKind::Data, "/d" },
        { DirectoryKind::LocalData, "/d" }, { DirectoryKind::Executable, "/b" },
        { DirectoryKind::Runtime, "/run/user/1000" }, { DirectoryKind::Temp, "/var/tmp" },
        { DirectoryKind::AppConfig, "/cfg/com.corvane.ecommerce" },
        { DirectoryKind::AppData, "/d/com.corvane.ecommerce" },
        { DirectoryKind::AppCache, "/c/com.corvane.ecommerce" },
        { DirectoryKind::AppLog, "/d/com.corvane.ecommerce/logs" }, { DirectoryKind::Font, "/d/fonts" },
        { DirectoryKind::Audio, "/media/music" },
        { DirectoryKind::Video, "error: unknown path" }, // the file does not name it
    };
    for (const auto& [kind, expected] : cases)
        EXPECT_EQ(resolved(kind, system.environment()), expected) << static_cast<int>(kind);

    // Relative and empty values are ignored; the fallbacks apply.
    system.variables = { { "XDG_CACHE_HOME", "cache" }, { "XDG_RUNTIME_DIR", "" }, { "TMPDIR", "" } };
    EXPECT_EQ(resolved(DirectoryKind::Cache, system.environment()), "/home/u/.cache");
    // Runtime has no fallback to turn to, so an empty variable ends in the error, unlike the cache
    // and temp directories around it.
    EXPECT_EQ(resolved(DirectoryKind::Runtime, system.environment()), "error: unknown path");
    EXPECT_EQ(resolved(DirectoryKind::Temp, system.environment()), "/tmp");
}

TEST(DirectoryResolver, WithoutAHomeTheHomeBasedDirectoriesAreUnknown)
{
    FakeSystem system;
    // One variable is set on purpose, to show that a directory with an absolute value of its own
    // does not need a home.
    system.variables = { { "XDG_DATA_HOME", "/d" } };
    PathEnvironment environment = system.environment(std::nullopt);
    EXPECT_EQ(resolved(DirectoryKind::Home, environment), "error: unknown path");
    EXPECT_EQ(resolved(DirectoryKind::Cache, environment), "error: unknown path");
    EXPECT_EQ(resolved(DirectoryKind::AppCache, environment), "error: unknown path");
    // Without a home and without XDG_CONFIG_HOME there is no config directory either, and so no
    // user-dirs file to read.
    EXPECT_EQ(resolved(DirectoryKind::Desktop, environment), "error: unknown path");
    EXPECT_EQ(resolved(DirectoryKind::AppData, environment), "/d/com.corvane.ecommerce");
    EXPECT_EQ(resolved(DirectoryKind::Temp, environment), "/tmp");
}

TEST(DirectoryResolver, ResourceDirectoryRule)
{
    // An empty optional means that the value is not set; what is printed when a case fails.
    struct Case {
        const char* what;
        std::optional<std::string> executable;
        std::optional<std::string> build_tree;
        std::optional<std::string> appimage;
        std::optional<std::string> appdir;
        std::string expected;
    };
    // The build tree is compared by whole path components: /src/build-release starts with the text
    // /src/build but is not inside it, so it gets the system folder. A trailing slash on the build
    // tree makes no difference. A program inside the tree gets its own folder, not the root of the
    // tree. APPDIR counts only when the AppImage path is set too.
    const Case cases[] = {
        { "run from its build tree", "/src/build/corvane-ecommerce", "/src/build/", {}, {}, "/src/build" },
        { "below the build tree", "/src/build/app/corvane-ecommerce", "/src/build", {}, {},
            "/src/build/app" },
        { "a sibling of the build tree", "/src/build-release/corvane-ecommerce", "/src/build", {}, {},
            "/usr/lib/Corvane E-Commerce" },
        { "installed with a library folder", "/opt/corvane/bin/corvane-ecommerce", "/src/build", {}, {},
            "/opt/corvane/lib/Corvane E-Commerce" },
        { "an AppImage", "/tmp/.mount_x/usr/bin/corvane-ecommerce", {}, "/home/u/Corvane.AppImage",
            "/tmp/.mount_x", "/tmp/.mount_x/usr/lib/Corvane E-Commerce" },
        { "APPDIR alone is no AppImage", "/usr/bin/corvane-ecommerce", {}, {}, "/tmp/.mount_x",
            "/usr/lib/Corvane E-Commerce" },
        { "the system library folder", "/usr/bin/corvane-ecommerce", "/src/build", {}, {},
            "/usr/lib/Corvane E-Commerce" },
        { "no executable path", {}, "/src/build", {}, {}, "error: unknown path" },
    };
    FakeSystem system;
    // The key is the spelling the resolver asks for, the executable's folder plus ../lib and the
    // product name; the expected path is its canonical form. Being the only entry, it serves the
    // /opt/corvane case, and programs in other folders find no such library folder.
    system.canonical["/opt/corvane/bin/../lib/Corvane E-Commerce"] = "/opt/corvane/lib/Corvane E-Commerce";
    for (const Case& test : cases) {
        PathEnvironment environment = system.environment();
        // Assigned even when empty, since the environment starts with /usr/bin/corvane-ecommerce,
        // which would hide the case without an executable path.
        environment.executable = test.executable;
        environment.build_tree = test.build_tree;
        environment.appimage = test.appimage;
        environment.appdir = test.appdir;
        EXPECT_EQ(resolved(DirectoryKind::Resource, environment), test.expected) << test.what;
    }
}

TEST(DirectoryResolver, AppendingUnderTheResourceDirectoryNeverLeavesIt)
{
    // The kind selects just the joining rule here. The base is /res in each case, also for Home.
    struct Case {
        DirectoryKind kind;
        std::string path;
        std::string expected;
    };
    // Under Resource a ".." becomes _up_, a leading slash becomes _root_ and a "." is dropped:
    // "./a/./b/.." gives a, b and _up_, hence /res/a/b/_up_. Home joins plainly and keeps ".." as
    // written. The empty path differs as well: /res for Resource, but /res/ with a trailing slash
    // for Home.
    const Case cases[] = {
        { DirectoryKind::Resource, "../icons/a.png", "/res/_up_/icons/a.png" },
        { DirectoryKind::Resource, "/etc/passwd", "/res/_root_/etc/passwd" },
        { DirectoryKind::Resource, "./a/./b/..", "/res/a/b/_up_" },
        { DirectoryKind::Resource, "", "/res" },
        { DirectoryKind::Home, "a/b", "/res/a/b" },
        { DirectoryKind::Home, "/etc/hosts", "/etc/hosts" }, // ordinary joining: absolute replaces
        { DirectoryKind::Home, "../x", "/res/../x" },
        { DirectoryKind::Home, "", "/res/" },
    };
    for (const auto& [kind, path, expected] : cases)
        EXPECT_EQ(append_to_directory(kind, "/res", path), expected) << path;
}

} // namespace
} // namespace corvane::bridge
