/*
 * Reads named arguments out of command bodies through CommandArgs and checks the values or the
 * error texts. A body may hold a JSON tree, checked JSON text or raw bytes; the first two are read
 * by key, while bytes are refused. The failure texts open with the key and the command and end
 * with the detail, so the tests cover both the reading and the wrapping.
 */
#include "bridge/core/command/command_args.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

using nlohmann::json;

TEST(CommandArgs, ReadsKeyedArgumentsAndIgnoresOthers)
{
    // Nothing asks for "extra", and its presence must not make the other reads fail.
    BridgeBody body = json { { "label", "main" }, { "width", 640 }, { "extra", true } };
    CommandArgs args("set_size", body);
    EXPECT_EQ(args.required<std::string>("label").value(), "main");
    EXPECT_EQ(args.required<std::uint32_t>("width").value(), 640u);
    // There are two layers here: value() is the outcome of the read, has_value() tells whether the
    // argument was there. An absent optional is a success that holds nothing.
    EXPECT_FALSE(args.optional<std::string>("title").value().has_value());
}

TEST(CommandArgs, AbsentAndNullOptionalsAreEmpty)
{
    // For a required argument the same null is a type error, as the "null" case further down
    // shows.
    BridgeBody body = json { { "path", nullptr } };
    CommandArgs args("basename", body);
    EXPECT_FALSE(args.optional<std::string>("path").value().has_value());
    EXPECT_FALSE(args.optional<std::string>("ext").value().has_value());
}

TEST(CommandArgs, ReadsJsonTextAsItsTree)
{
    const std::string text = R"({"label":"main","width":"640"})";
    BridgeBody body = PageJsonText::check(std::vector<std::uint8_t>(text.begin(), text.end())).value();
    CommandArgs args("set_size", body);
    EXPECT_EQ(args.required<std::string>("label").value(), "main");
    // The quoted 640 stays a string: a body that came as text gets no conversion to numbers, just
    // like a tree.
    auto width = args.required<std::uint32_t>("width");
    ASSERT_FALSE(width);
    EXPECT_EQ(width.error().message,
        "invalid args `width` for command `set_size`: invalid type: string \"640\", expected u32");
}

struct ArgsFailureCase {
    const char* name;
    BridgeBody body;
    std::string expected;
};

class CommandArgsFailure : public ::testing::TestWithParam<ArgsFailureCase> { };

TEST_P(CommandArgsFailure, WrapsTheDetailWithKeyAndCommand)
{
    CommandArgs args("monitor_from_point", GetParam().body);
    auto read = args.required<std::uint32_t>("x");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, GetParam().expected);
}

// "missing" and "not_an_object" expect the same text, since an array has no key x to find.
// 4294967296 is 2^32, one past what u32 holds, so it is an invalid value, while 1.5 and "12" are
// invalid types.
INSTANTIATE_TEST_SUITE_P(Details, CommandArgsFailure,
    ::testing::Values(
        ArgsFailureCase { "missing", json::object(),
            "invalid args `x` for command `monitor_from_point`: command monitor_from_point missing "
            "required key x" },
        ArgsFailureCase { "not_an_object", json::array({ 1 }),
            "invalid args `x` for command `monitor_from_point`: command monitor_from_point missing "
            "required key x" },
        ArgsFailureCase { "bytes", std::vector<std::uint8_t> { 1, 2 },
            "invalid args `x` for command `monitor_from_point`: command monitor_from_point expected a "
            "value for key x but the IPC call used a bytes payload" },
        ArgsFailureCase { "wrong_type", json { { "x", "12" } },
            "invalid args `x` for command `monitor_from_point`: invalid type: string \"12\", expected u32" },
        ArgsFailureCase { "null", json { { "x", nullptr } },
            "invalid args `x` for command `monitor_from_point`: invalid type: null, expected u32" },
        ArgsFailureCase { "negative", json { { "x", -1 } },
            "invalid args `x` for command `monitor_from_point`: invalid value: integer `-1`, expected u32" },
        ArgsFailureCase { "too_large", json { { "x", 4294967296ULL } },
            "invalid args `x` for command `monitor_from_point`: invalid value: integer `4294967296`, "
            "expected u32" },
        ArgsFailureCase { "fraction", json { { "x", 1.5 } },
            "invalid args `x` for command `monitor_from_point`: invalid type: floating point `1.5`, "
            "expected u32" }),
    [](const ::testing::TestParamInfo<ArgsFailureCase>& param) { return std::string(param.param.name); });

// The first element is a string and the second is not, so the whole list fails. The text names the
// argument and the bad value 2, but not its position.
TEST(CommandArgs, ListsFailOnTheFirstBadElement)
{
    BridgeBody body = json { { "paths", json::array({ "a", 2 }) } };
    auto read = CommandArgs("join", body).required<std::vector<std::string>>("paths");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message,
        "invalid args `paths` for command `join`: invalid type: integer `2`, expected a string");
}

} // namespace
} // namespace corvane::bridge
