#include "context/config/shell_env.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace corvane::context {
namespace {

TEST(ShellEnv, KeepsEveryArgumentAsGivenAndTheAppImageVariables)
{
    setenv("APPIMAGE", "/opt/Corvane.AppImage", 1);
    unsetenv("APPDIR");
    char program[] = "corvane-ecommerce";
    char display_option[] = "--display=:99";
    char raw[] = "\xff\xfe not utf-8";
    char* argv[] = { program, display_option, raw, nullptr };

    ShellEnv env = ShellEnv::capture(3, argv);

    EXPECT_EQ(
        env.args, (std::vector<std::string> { "corvane-ecommerce", "--display=:99", "\xff\xfe not utf-8" }));
    EXPECT_EQ(env.appimage, "/opt/Corvane.AppImage");
    EXPECT_FALSE(env.appdir.has_value());
    unsetenv("APPIMAGE");
}

} // namespace
} // namespace corvane::context
