/*
 * Compares the Markdown reference of the page API with the commands the code grants and handles. A
 * small line reader splits the document into sections keyed like `plugin:image|size`. One test
 * compares those keys with the granted commands. The other compares them with the groups' command
 * tables and looks in the text for the error of each command that has no handler or no registered
 * group.
 */
#include "bridge/groups/app_group.hpp"
#include "bridge/groups/builtin_groups.hpp"
#include "bridge/groups/event_group.hpp"
#include "bridge/groups/image_group.hpp"
#include "bridge/groups/menu_group.hpp"
#include "bridge/groups/path_group.hpp"
#include "bridge/groups/resources_group.hpp"
#include "bridge/groups/webview_group.hpp"
#include "bridge/groups/window_group.hpp"
#include "context/permissions/compiled_permissions.hpp"
#include "tests/support/test_environment.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace corvane::bridge {
namespace {

// docs/page-api.md, the store developers' reference, split into its command sections: the key of
// each "### `plugin:group|command`" heading and the text up to the next heading.
std::map<std::string, std::string> documented_commands()
{
    // If the file cannot be opened, the loop below reads nothing and the result is empty, with the
    // failure already recorded.
    std::ifstream file(corvane::testing::source_directory() / "docs" / "page-api.md");
    EXPECT_TRUE(file) << "docs/page-api.md is missing";
    std::map<std::string, std::string> sections;
    // The captured group is the key without its backticks. Only lower-case letters and underscores
    // are allowed on either side of the bar.
    const std::regex heading(R"(^### `(plugin:[a-z_]+\|[a-z_]+)`$)");
    std::string line;
    // Points into the map. This stays valid while sections are added, because inserting into a
    // `std::map` does not move its elements.
    std::string* section = nullptr;
    while (std::getline(file, line)) {
        std::smatch match;
        if (std::regex_match(line, match, heading)) {
            EXPECT_FALSE(sections.contains(match[1])) << match[1] << " is documented twice";
            section = &sections[match[1]];
        } else if (line.starts_with("#")) {
            // Any other line that begins with # ends the section, so text under a general heading
            // is not counted as part of the command before it.
            section = nullptr;
        } else if (section) {
            *section += line + "\n";
        }
    }
    return sections;
}

// Builds full keys, so they can be looked up among the document's sections as they are.
template <typename Group> std::set<std::string> table_keys(std::string_view group)
{
    std::set<std::string> keys;
    for (const auto& entry : Group::k_commands)
        keys.insert("plugin:" + std::string(group) + "|" + std::string(entry.name));
    return keys;
}

TEST(PageApiDoc, DocumentsExactlyTheGrantedCommands)
{
    auto authority = context::build_compiled_authority();
    ASSERT_TRUE(authority);
    std::set<std::string> granted;
    for (const auto& [key, grants] : authority->allowed())
        granted.insert(key);
    std::set<std::string> documented;
    for (const auto& [key, text] : documented_commands()) {
        documented.insert(key);
        // A section of nothing but spaces and line breaks counts as having no description.
        EXPECT_NE(text.find_first_not_of(" \n"), std::string::npos) << key << " has no description";
    }
    EXPECT_EQ(documented, granted);
}

TEST(PageApiDoc, AgreesWithTheCommandTables)
{
    const auto sections = documented_commands();
    std::set<std::string> registered_groups;
    for (const auto& group : builtin_groups(context::ShellEnv {}, PageState {}))
        registered_groups.insert(std::string(group->name()));
    // Written out by hand and independent of registration, which is why `registered_groups` is
    // collected separately above.
    const std::map<std::string, std::set<std::string>> tables = {
        { "app", table_keys<AppGroup>("app") },
        { "event", table_keys<EventGroup>("event") },
        { "image", table_keys<ImageGroup>("image") },
        { "menu", table_keys<MenuGroup>("menu") },
        { "path", table_keys<PathGroup>("path") },
        { "resources", table_keys<ResourcesGroup>("resources") },
        { "webview", table_keys<WebviewGroup>("webview") },
        { "window", table_keys<WindowGroup>("window") },
    };
    for (const auto& [group, keys] : tables) {
        for (const std::string& key : keys)
            EXPECT_TRUE(sections.contains(key)) << key << " is in its group's table but not documented";
    }
    for (const auto& [key, text] : sections) {
        // "plugin:" is 7 characters long. In `plugin:image|size` the bar is at index 12, so 12 - 7
        // = 5 characters give `image`, and the rest after the bar gives `size`.
        std::string group = key.substr(7, key.find('|') - 7);
        std::string command = key.substr(key.find('|') + 1);
        auto table = tables.find(group);
        // A granted command its group has no handler for is documented with the page's error.
        if (table != tables.end() && !table->second.contains(key)) {
            // The quotes are part of the text searched for, so the document must show the error as
            // a quoted string.
            EXPECT_NE(text.find("\"Command " + command + " not found\""), std::string::npos) << key;
        }
        // A granted group that is not registered is documented with its error too.
        bool registered = registered_groups.contains(group);
        if (!registered) {
            EXPECT_NE(text.find("\"plugin " + group + " not found\""), std::string::npos) << key;
        }
    }
}

} // namespace
} // namespace corvane::bridge
