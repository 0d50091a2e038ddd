#include "bridge/core/menus/channel_handler.hpp"
#include "bridge/core/menus/menu_item_options.hpp"
#include "bridge/core/menus/menu_kind.hpp"
#include "bridge/core/menus/menu_position.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

using nlohmann::json;

struct HandlerCase {
    std::string text;
    std::optional<std::uint32_t> callback; // none: the channel error
};

TEST(MenuReaders, ChannelHandlerTexts)
{
    // The id is a u32 in decimal: 4294967295 is the largest accepted, and one more is refused
    // rather than wrapped. A leading plus is allowed, but a minus, trailing characters or a prefix
    // in another case are not.
    const std::vector<HandlerCase> cases {
        { "__CHANNEL__:0", 0u },
        { "__CHANNEL__:4294967295", 4294967295u },
        { "__CHANNEL__:+17", 17u },
        { "__CHANNEL__:", std::nullopt },
        { "__CHANNEL__:+", std::nullopt },
        { "__CHANNEL__:-1", std::nullopt },
        { "__CHANNEL__:12a", std::nullopt },
        { "__CHANNEL__:4294967296", std::nullopt },
        { "__channel__:1", std::nullopt },
        { "1", std::nullopt },
    };
    for (const auto& entry : cases) {
        // Names the row in failure messages, since the loop runs all rows within one test.
        SCOPED_TRACE(entry.text);
        auto parsed = parse_channel_handler(entry.text);
        if (entry.callback) {
            ASSERT_TRUE(parsed);
            EXPECT_EQ(parsed->callback, *entry.callback);
        } else {
            ASSERT_FALSE(parsed);
            EXPECT_EQ(parsed.error().message,
                "invalid channel value `" + entry.text
                    + "`, expected a string in the `__CHANNEL__:ID` format");
        }
    }
}

TEST(MenuReaders, KindsAndPositions)
{
    for (const auto& [kind, name] : k_menu_kinds) {
        auto read = ArgReader<MenuKind>::read(json(name));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, kind);
    }
    EXPECT_FALSE(ArgReader<MenuKind>::read(json("menu")));
    EXPECT_FALSE(ArgReader<MenuKind>::read(json(1)));

    // Physical positions take whole numbers, negative ones included, while logical ones may have
    // fractions. That is why 1.5 is read under Logical but refused under Physical in the list
    // below.
    auto physical = ArgReader<MenuPosition>::read(json::parse(R"({"Physical":{"x":10,"y":-4}})"));
    ASSERT_TRUE(physical);
    EXPECT_EQ(*physical, (MenuPosition { MenuPosition::Unit::Physical, 10, -4 }));
    auto logical = ArgReader<MenuPosition>::read(json::parse(R"({"Logical":{"x":1.5,"y":2}})"));
    ASSERT_TRUE(logical);
    EXPECT_EQ(*logical, (MenuPosition { MenuPosition::Unit::Logical, 1.5, 2 }));
    for (const char* bad : { R"({"Physical":{"x":1.5,"y":2}})", R"({"Physical":{"x":1}})", R"({"Other":{}})",
             R"({"x":1,"y":2})", "[1,2]" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ArgReader<MenuPosition>::read(json::parse(bad)));
    }
}

// Which form an inline item description reads as: the variant's index, or -1 for none.
TEST(MenuReaders, InlineItemForms)
{
    // The members decide the form: "item" gives 1 even beside "text", "checked" gives 2, "items" 3
    // and "icon" 4, while plain text without these gives 5. A member of the wrong type does not
    // fall back to the plain form: {"text":"Dark","checked":"yes"} matches nothing. The last icon
    // row fails because a 1 by 1 image needs four bytes and has three.
    const std::vector<std::pair<const char*, int>> cases {
        { R"([7, "Check"])", 0 },
        { R"({"item":"Copy"})", 1 },
        { R"({"item":{"About":{"name":"Store","authors":["a"]}},"text":"About the store"})", 1 },
        { R"({"text":"Dark","checked":true,"handler":"__CHANNEL__:3"})", 2 },
        { R"({"text":"More","items":[{"text":"x"},{"item":"Separator"}]})", 3 },
        { R"({"text":"Logo","icon":5})", 4 },
        { R"({"text":"Logo","icon":{"rgba":[0,0,0,255],"width":1,"height":1}})", 4 },
        { R"({"id":"buy","text":"Buy","accelerator":"Ctrl+B"})", 5 },
        { R"({"id":"buy"})", -1 },
        { R"({"text":"Dark","checked":"yes"})", -1 },
        { R"({"item":"Cupboard"})", -1 },
        { R"({"text":"Logo","icon":{"rgba":[0,0,0],"width":1,"height":1}})", -1 },
        { R"([7])", -1 },
        { R"("Copy")", -1 },
    };
    for (const auto& [text, form] : cases) {
        SCOPED_TRACE(text);
        auto read = ArgReader<ItemDescription>::read(json::parse(text));
        if (form < 0) {
            ASSERT_FALSE(read);
            // A value that fits no form gets one general message, not the error of whichever form
            // came closest.
            EXPECT_EQ(read.error().message, k_no_item_form);
        } else {
            ASSERT_TRUE(read) << read.error().message;
            EXPECT_EQ(int(read->form.index()), form);
        }
    }
    // The exception to the general message: a malformed handler text is reported with the
    // channel's own error, so the page learns what is wrong.
    auto bad_channel = ArgReader<ItemDescription>::read(json::parse(R"({"text":"a","handler":"nope"})"));
    ASSERT_FALSE(bad_channel);
    EXPECT_EQ(bad_channel.error().message,
        "invalid channel value `nope`, expected a string in the `__CHANNEL__:ID` format");
}

TEST(MenuReaders, OptionsWithAboutRecord)
{
    auto options = ArgReader<MenuItemOptions>::read(json::parse(
        R"json({"item":{"About":{"name":"Store","version":"1.2","shortVersion":"1","authors":["Ann","Bo"],
            "comments":"c","copyright":"(c)","license":"MIT","website":"https://x.test","websiteLabel":"x",
            "credits":"all","icon":{
        "rgba" : [ 1, 2, 3, 4 ], "width" : 1, "height" : 1}
}
}
})json"));
    ASSERT_TRUE(options) << options.error().message;
    ASSERT_TRUE(options->item);
    EXPECT_EQ(options->item->kind, host::PredefinedKind::About);
    ASSERT_TRUE(options->item->about);
    const AboutRecord& about = *options->item->about;
    EXPECT_EQ(about.name, "Store");
    EXPECT_EQ(about.short_version, "1");
    EXPECT_EQ(about.authors, (std::vector<std::string> { "Ann", "Bo" }));
    EXPECT_EQ(about.website_label, "x");
    EXPECT_EQ(about.credits, "all");
    ASSERT_TRUE(about.icon);
    EXPECT_EQ(std::get<context::RgbaImage>(*about.icon).rgba, (std::vector<std::uint8_t> { 1, 2, 3, 4 }));

    for (const auto& info : host::k_predefined_items) {
        auto read = ArgReader<PredefinedItem>::read(json(info.name));
        ASSERT_TRUE(read) << info.name;
        EXPECT_EQ(read->kind, info.kind);
    }
    EXPECT_FALSE(ArgReader<PredefinedItem>::read(json::parse(R"({"Copy":null})")));
}

} // namespace
} // namespace corvane::bridge
