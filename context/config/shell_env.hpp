#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvane::context {

// What start-up captures of the process's environment: the command line, kept as raw bytes and
// never interpreted, and the AppImage variables that the path group reads.
struct ShellEnv {
    std::vector<std::string> args;
    std::optional<std::string> appimage;
    std::optional<std::string> appdir;

    static ShellEnv capture(int argc, char** argv);
};

} // namespace corvane::context
