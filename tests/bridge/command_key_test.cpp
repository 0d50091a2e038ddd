/*
 * Splits command keys into a kind, a group and a command: what follows the exact prefix "plugin:"
 * is cut at the bars, and a key without that prefix belongs to the application and leaves both
 * names empty.
 */
#include "bridge/core/processor/command_key.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::bridge {
namespace {

struct KeyCase {
    const char* key;
    CommandKey::Kind kind;
    std::string group;
    std::string command;
};

class CommandKeySplit : public ::testing::TestWithParam<KeyCase> { };

TEST_P(CommandKeySplit, IntoGroupAndCommand)
{
    CommandKey key = split_command_key(GetParam().key);
    EXPECT_EQ(key.kind, GetParam().kind);
    EXPECT_EQ(key.group, GetParam().group);
    EXPECT_EQ(key.command, GetParam().command);
}

// Third and later pieces are dropped: "plugin:a|b|c" gives a and b. A missing bar and a bar with
// nothing behind it both give an empty command. The prefix is case-sensitive, so "Plugin:" makes
// an application key.
INSTANTIATE_TEST_SUITE_P(Table, CommandKeySplit,
    ::testing::Values(KeyCase { "plugin:window|title", CommandKey::Kind::Group, "window", "title" },
        KeyCase { "plugin:window", CommandKey::Kind::Group, "window", "" },
        KeyCase { "plugin:window|", CommandKey::Kind::Group, "window", "" },
        KeyCase { "plugin:a|b|c", CommandKey::Kind::Group, "a", "b" },
        KeyCase { "plugin:", CommandKey::Kind::Group, "", "" },
        KeyCase { "plugin:|x", CommandKey::Kind::Group, "", "x" },
        KeyCase { "Plugin:window|title", CommandKey::Kind::Application, "", "" },
        KeyCase { "checkout", CommandKey::Kind::Application, "", "" },
        KeyCase { "", CommandKey::Kind::Application, "", "" }));

} // namespace
} // namespace corvane::bridge
