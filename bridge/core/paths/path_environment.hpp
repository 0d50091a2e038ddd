#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::bridge {

// What the well-known directories are computed from, injected so the rules can be tested without
// the process's own environment, home or executable.
struct PathEnvironment {
    // An environment variable's value, or empty when it is not set.
    std::function<std::optional<std::string>(std::string_view name)> variable;
    // The contents of a file, or empty when it cannot be read (the user-dirs file).
    std::function<std::optional<std::string>(const std::string& path)> read_file;
    // The canonical form of an existing path, or empty when it does not exist.
    std::function<std::optional<std::string>(const std::string& path)> canonical;

    std::optional<std::string> home; // context::user_home_directory(): $HOME or the password database
    std::optional<std::string> executable; // the running executable's path
    std::optional<std::string> build_tree; // the build tree this executable was built in
    std::optional<std::string> appimage; // APPIMAGE and APPDIR as captured at start-up
    std::optional<std::string> appdir;

    std::string identifier; // the application identifier, a path component of the App* kinds
    std::string product_name; // the product name, a path component of the resource directory

    // The running process's environment, home and executable, with the captured AppImage
    // variables and the application's names.
    static PathEnvironment current(std::optional<std::string> appimage, std::optional<std::string> appdir,
        std::string identifier, std::string product_name);
};

} // namespace corvane::bridge
