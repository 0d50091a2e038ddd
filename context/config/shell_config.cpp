/*
 * Looks up a command group's settings and returns a copy, leaving the map unchanged.
 */
#include "context/config/shell_config.hpp"

namespace corvane::context {

nlohmann::json ShellConfig::plugin_settings_for(std::string_view group) const
{
    auto found = plugin_settings.find(group);
    return found == plugin_settings.end() ? nlohmann::json() : found->second;
}

} // namespace corvane::context
