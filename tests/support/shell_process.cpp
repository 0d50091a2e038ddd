/*
 * Builds the environment and command line for a program under test and hands both to ChildProcess.
 * The environment starts as a copy of the test's own, loses the variables that would leak user
 * state in, then gets fixed settings and last the caller's changes.
 */
#include "tests/support/shell_process.hpp"

#include "tests/support/test_environment.hpp"

#include <glib.h>

#include <array>
#include <string_view>

namespace corvane::testing {

namespace {

constexpr std::array<std::string_view, 7> k_removed_variables {
    "XDG_DATA_HOME",
    "XDG_CONFIG_HOME",
    "XDG_CACHE_HOME",
    "XDG_STATE_HOME",
    "SHELL_WEBVIEW_AUTOMATION",
    "APPIMAGE",
    "APPDIR",
};

} // namespace

std::vector<std::string> controlled_environment(
    const std::filesystem::path& home, const EnvironmentChanges& changes)
{
    // A copy, so the test's own environment stays as it is. Each GLib call below may reallocate
    // the array, so its result has to replace the old pointer.
    gchar** environment = g_get_environ();
    for (std::string_view name : k_removed_variables)
        environment = g_environ_unsetenv(environment, std::string(name).c_str());
    // Only the session's own display server: GTK would otherwise pick another one it finds.
    const bool wayland = display_server() == DisplayServer::Wayland;
    EnvironmentChanges all { { "HOME", home.string() }, { "GDK_BACKEND", wayland ? "wayland" : "x11" },
        { wayland ? "DISPLAY" : "WAYLAND_DISPLAY", std::nullopt }, { "WEBKIT_DISABLE_DMABUF_RENDERER", "1" },
        { "GSETTINGS_BACKEND", "memory" }, { "NO_AT_BRIDGE", "1" } };
    // Appended last so the caller wins: { "GDK_BACKEND", nullopt } here removes the value set just
    // above.
    all.insert(all.end(), changes.begin(), changes.end());
    for (const auto& [name, value] : all) {
        environment = value ? g_environ_setenv(environment, name.c_str(), value->c_str(), TRUE)
                            : g_environ_unsetenv(environment, name.c_str());
    }
    std::vector<std::string> entries;
    for (gchar** entry = environment; entry && *entry; ++entry)
        entries.emplace_back(*entry);
    g_strfreev(environment);
    return entries;
}

Result<std::unique_ptr<ShellProcess>> start_shell(const ShellLaunch& launch)
{
    // Refused before anything starts: the path becomes both HOME and the working directory.
    if (launch.home.empty())
        return Error("start_shell needs a HOME directory");
    std::vector<std::string> argv { launch.binary.empty() ? shell_binary() : launch.binary.string() };
    argv.insert(argv.end(), launch.args.begin(), launch.args.end());
    return ChildProcess::start(argv, controlled_environment(launch.home, launch.environment), launch.home);
}

} // namespace corvane::testing
