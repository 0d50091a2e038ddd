#include "context/config/shell_config.hpp"

#include <gtest/gtest.h>

namespace corvane::context {
namespace {

TEST(ShellConfig, PluginSettingsAreNullForAGroupWithoutEntry)
{
    ShellConfig config;
    config.plugin_settings["window"] = nlohmann::json { { "enabled", true } };
    EXPECT_EQ(config.plugin_settings_for("window"), (nlohmann::json { { "enabled", true } }));
    EXPECT_TRUE(config.plugin_settings_for("path").is_null());
    EXPECT_TRUE(config.plugin_settings_for("").is_null());
    EXPECT_TRUE(config.plugin_settings_for("Window").is_null());
}

} // namespace
} // namespace corvane::context
