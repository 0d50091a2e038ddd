#pragma once

#include "context/support/result.hpp"
#include "tests/support/child_process.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {

// Variables to set (a value) or remove (nullopt), applied in order after the controlled defaults.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The environment every process under test gets: the test's own environment (so DISPLAY and
// DBUS_SESSION_BUS_ADDRESS are inherited) with
//   HOME = `home`; XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_STATE_HOME,
//   SHELL_WEBVIEW_AUTOMATION, APPIMAGE and APPDIR removed; GDK_BACKEND the session's display
//   server (display_server()), with the other one's variable (WAYLAND_DISPLAY or DISPLAY)
//   removed; WEBKIT_DISABLE_DMABUF_RENDERER=1
//   (Xvfb has no GPU); GSETTINGS_BACKEND=memory and NO_AT_BRIDGE=1 (no dconf writes, no
//   accessibility bus: nothing the shell does depends on either);
// then `changes`.
std::vector<std::string> controlled_environment(
    const std::filesystem::path& home, const EnvironmentChanges& changes);

struct ShellLaunch {
    std::filesystem::path home {}; // required: the HOME of the run
    std::vector<std::string> args {};
    EnvironmentChanges environment {};
    std::filesystem::path binary {}; // empty: shell_binary()
};

// The real corvane-ecommerce (`binary`) with `args` after the program name, started in HOME
// (so that anything it wrongly writes relative to its working directory lands there).
using ShellProcess = ChildProcess;
Result<std::unique_ptr<ShellProcess>> start_shell(const ShellLaunch& launch);

} // namespace corvane::testing
