/*
 * Reads directory kinds from JSON numbers and checks that the numbers of the table give their kind
 * and that other values fail, with the argument error wrapped around the detail.
 */
#include "bridge/core/command/command_args.hpp"
#include "bridge/core/paths/directory_kind.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

using nlohmann::json;

TEST(DirectoryKind, NumbersOneToTwentyThreeNameTheTable)
{
    for (const auto& [kind, name] : k_directory_kinds) {
        auto read = ArgReader<DirectoryKind>::read(json(static_cast<int>(kind)));
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(*read, kind) << name;
    }
    // The table counts from 0 and the kinds from 1, so index 10 holds number 11. Reordering the
    // kinds would change the numbers that callers send.
    EXPECT_EQ(k_directory_kinds[10].name, "Resource");
    EXPECT_EQ(static_cast<int>(DirectoryKind::Resource), 11);
    EXPECT_EQ(static_cast<int>(DirectoryKind::Template), 23);
}

TEST(DirectoryKind, OtherValuesFailInsideTheArgumentError)
{
    const std::string numbers
        = "expected one of: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, "
          "19, 20, 21, 22, 23";
    // Whole numbers outside 1 to 23 get the list of valid ones. Strings, even "11", and fractions
    // fail on their type instead.
    const std::pair<json, std::string> cases[] = {
        { json(0), "invalid value: 0, " + numbers },
        { json(24), "invalid value: 24, " + numbers },
        { json(-3), "invalid value: -3, " + numbers },
        { json("11"), "invalid type: string \"11\", expected a directory number" },
        { json(1.5), "invalid type: floating point `1.5`, expected a directory number" },
    };
    for (const auto& [value, detail] : cases) {
        BridgeBody body = json { { "directory", value } };
        auto read = CommandArgs("resolve_directory", body).required<DirectoryKind>("directory");
        ASSERT_FALSE(read) << value;
        EXPECT_EQ(
            read.error().message, "invalid args `directory` for command `resolve_directory`: " + detail);
    }
}

} // namespace
} // namespace corvane::bridge
