#include "bridge/core/command/command_args.hpp"
#include "bridge/core/events/event_name.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace corvane::bridge {
namespace {

struct NameCase {
    std::string name;
    bool valid;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const NameCase& test, std::ostream* out)
{
    *out << test.name;
}

class EventNameCheck : public ::testing::TestWithParam<NameCase> { };

TEST_P(EventNameCheck, AcceptsLettersAndDigitsOfAnyScriptAndFourMarks)
{
    EXPECT_EQ(is_event_name(GetParam().name), GetParam().valid) << GetParam().name;
}

// Letters and digits of other scripts pass, while an emoji, a control character or the line
// separator U+2028 does not. The name with a zero byte gives its length, 3, because a string built
// from the bare literal would end at "a" and be valid. The last two rows are not UTF-8: the byte
// 0xff can't occur in it, and 0xc3 begins a two-byte character that is cut off.
INSTANTIATE_TEST_SUITE_P(Names, EventNameCheck,
    ::testing::Values(NameCase { "", true }, NameCase { "shell://drag-drop", true },
        NameCase { "cart_updated:42/x-y", true }, NameCase { "café", true }, NameCase { "Ünïcödé", true },
        NameCase { "注文", true }, NameCase { "заказ", true }, NameCase { "٣٤", true }, // Arabic-Indic digits
        NameCase { "a b", false }, NameCase { "a.b", false }, NameCase { "a'b", false },
        NameCase { "a\\b", false }, NameCase { "a\"b", false }, NameCase { "line\nbreak", false },
        NameCase { "tab\t", false }, NameCase { "smile😀", false }, NameCase { "a\u2028b", false },
        NameCase { std::string("a\0b", 3), false }, NameCase { "bad\xff", false },
        NameCase { "half\xc3", false }));

TEST(EventNameArgument, AnInvalidNameIsTheArgumentErrorOfItsKey)
{
    BridgeBody body = nlohmann::json { { "event", "has space" } };
    auto read = CommandArgs("listen", body).required<EventName>("event");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message,
        "invalid args `event` for command `listen`: Event name must include only alphanumeric characters, "
        "`-`, "
        "`/`, `:` and `_`.");
}

TEST(EventNameArgument, ANameThatIsNoStringFailsAsAnyStringArgument)
{
    BridgeBody body = nlohmann::json { { "event", 7 } };
    auto read = CommandArgs("emit", body).required<EventName>("event");
    ASSERT_FALSE(read);
    // The type is checked before the characters, so a number gets the general message for string
    // arguments and not the rule for event names.
    EXPECT_EQ(read.error().message,
        "invalid args `event` for command `emit`: invalid type: integer `7`, expected a string");
}

TEST(EventNameArgument, TheEmptyNameIsRead)
{
    BridgeBody body = nlohmann::json { { "event", "" } };
    auto read = CommandArgs("listen", body).required<EventName>("event");
    // Empty text has to come back as a value and not as a missing argument, so the read must
    // succeed before `text` is compared.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "");
}

} // namespace
} // namespace corvane::bridge
