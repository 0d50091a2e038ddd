#include "bridge/core/protocol/json_member_text.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace corvane::bridge {
namespace {

struct MemberCase {
    std::string text;
    std::optional<std::string> payload; // the text of "payload"; empty: none
};

TEST(TopLevelMemberText, IsTheMembersTextAsWritten)
{
    const MemberCase cases[] = {
        { R"({"event":"e","payload":{"z":1,"a":2}})", R"({"z":1,"a":2})" }, // members keep their order
        { R"({"payload":[3, 1 ,2],"event":"e"})", "[3, 1 ,2]" },
        { "{ \"payload\" :\n 1.50e1 , \"event\": \"e\" }", "1.50e1" }, // the number's own form
        { R"({"payload":"a \"}\" ,]"})", R"("a \"}\" ,]")" },
        { R"({"payload":{"s":"}]","t":[{"u":"\\"}]}})", R"({"s":"}]","t":[{"u":"\\"}]})" },
        { R"({"a":{"payload":1},"b":["payload",2]})", std::nullopt }, // only the top level counts
        { R"({"pay\u006coad":true})", "true" }, // a key written with escapes
        { R"({"payload\u0000":true})", std::nullopt },
        { R"({"payload":1,"payload":2})", "2" }, // the last of a repeated key, as the parser keeps it
        { R"({"payload":null})", "null" },
        { R"({"event":"e"})", std::nullopt },
        { "{}", std::nullopt },
        { " \t{\"payload\":false}\n", "false" },
        { "\xEF\xBB\xBF{\"payload\":0}", "0" },
        { R"(["payload",1])", std::nullopt },
        { R"("payload")", std::nullopt },
        { "null", std::nullopt },
    };
    for (const auto& [text, payload] : cases) {
        std::optional<std::string_view> found = top_level_member_text(text, "payload");
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, payload) << text;
    }
}

} // namespace
} // namespace corvane::bridge
