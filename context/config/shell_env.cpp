/*
 * Copies the arguments and two environment variables into owned strings, so the capture outlives
 * later changes to either.
 */
#include "context/config/shell_env.hpp"

#include <cstdlib>

namespace corvane::context {

namespace {
std::optional<std::string> environment_value(const char* name)
{
    // A variable set to nothing gives an empty string, not nullopt.
    if (const char* value = std::getenv(name))
        return std::string(value);
    return std::nullopt;
}
} // namespace

ShellEnv ShellEnv::capture(int argc, char** argv)
{
    ShellEnv env;
    env.args.assign(argv, argv + argc);
    env.appimage = environment_value("APPIMAGE");
    env.appdir = environment_value("APPDIR");
    return env;
}

} // namespace corvane::context
