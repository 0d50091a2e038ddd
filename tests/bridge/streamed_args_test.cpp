/*
 * Checks how StreamedArgs splits a command's JSON arguments into one byte member, drawn with
 * take_bytes, and a list of named members, read with optional or required. Each test passes its
 * text through checked() first, because the constructor takes checked JSON text and not a plain
 * string.
 */
#include "bridge/core/command/streamed_args.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

PageJsonText checked(const std::string& text)
{
    auto checked = PageJsonText::check(std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_TRUE(checked) << text;
    return std::move(checked).value();
}

TEST(StreamedArgs, NamedArgumentsAreReadAsCommandArgsReadsThem)
{
    StreamedArgs args("join", checked(R"({"data":[1],"paths":["a",{"b":[]}],"label":null,"ext":".png"})"),
        "data", { "paths", "label", "ext" });
    EXPECT_EQ(args.optional<std::string>("ext").value(), std::optional<std::string>(".png"));
    // A null member and an absent one both read as an empty optional, not as an error.
    EXPECT_FALSE(args.optional<std::string>("label").value().has_value());
    EXPECT_FALSE(args.optional<std::string>("title").value().has_value());
    auto paths = args.required<std::vector<std::string>>("paths");
    ASSERT_FALSE(paths);
    // The first element is a valid string; the object after it fails the whole list, and the error
    // names the argument.
    EXPECT_EQ(paths.error().message,
        "invalid args `paths` for command `join`: invalid type: map, expected a string");
    EXPECT_EQ(args.take_bytes().value(), std::vector<std::uint8_t> { 1 });
}

TEST(StreamedArgs, MembersNotNamedAreNotKept)
{
    StreamedArgs args("new", checked(R"({"rgba":[],"width":1,"height":2})"), "rgba", { "width" });
    // `height` is in the text but not in the list of names, so it reads as missing.
    auto height = args.required<std::uint32_t>("height");
    ASSERT_FALSE(height);
    EXPECT_EQ(height.error().message,
        "invalid args `height` for command `new`: command new missing required key height");
}

TEST(StreamedArgs, NestedValuesOfANamedArgumentAreBuiltWhole)
{
    // The key `e` comes twice: the later object replaces the earlier one, as in json::parse, so
    // `x` is gone from the result.
    const std::string payload
        = R"({"a":[1,[2,{"b":null}],-3,4.5,"\u00e9"],"c":{},"e":{"x":1},"e":{"y":[true,[]]}})";
    StreamedArgs args("emit", checked(R"({"bytes":[],"payload":)" + payload + "}"), "bytes", { "payload" });
    EXPECT_EQ(args.required<nlohmann::json>("payload").value(), nlohmann::json::parse(payload));
}

} // namespace
} // namespace corvane::bridge
