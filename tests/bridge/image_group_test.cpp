#include "bridge/groups/image_group.hpp"
#include "bridge/groups/resources_group.hpp"
#include "context/config/build_context.hpp"
#include "group_call.hpp"
#include "shell_without_display.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

using nlohmann::json;

// The image and resources groups share one set of resource tables, as builtin_groups hands them.
class ImageGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_handle = shell_without_display();
        ASSERT_TRUE(m_handle);
        ASSERT_TRUE(m_images.initialize(*m_handle, nullptr));
        ASSERT_TRUE(m_resources.initialize(*m_handle, nullptr));
    }

    // The window is fixed to "main" and only the web view varies. When no answer comes in time,
    // the text "no answer" fails the comparison, where reading the empty optional would be
    // undefined.
    std::string call(
        CommandGroup& group, const std::string& command, BridgeBody body, const std::string& webview = "main")
    {
        auto answer = testing::call_group(group, command, std::move(body), "main", webview);
        return answer ? answer->text : "no answer";
    }

    std::uint32_t create(std::vector<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height)
    {
        std::string answer
            = call(m_images, "new", json { { "rgba", rgba }, { "width", width }, { "height", height } });
        // An error answer starts with "error: " and is not JSON, so parse throws and gtest reports
        // the test as failed instead of going on with a false id.
        return json::parse(answer).get<std::uint32_t>();
    }

    std::optional<host::ShellHandle> m_handle;
    // Has to stay above the two groups: members are initialized in the order of declaration, and
    // both groups take this pointer.
    std::shared_ptr<ResourceTables> m_tables = std::make_shared<ResourceTables>();
    ImageGroup m_images { m_tables };
    ResourcesGroup m_resources { m_tables };
};

TEST_F(ImageGroupTest, ImagesLiveUntilClosed)
{
    std::uint32_t rid = create({ 1, 2, 3, 4 }, 1, 1);
    json by_rid = { { "rid", rid } };
    EXPECT_EQ(call(m_images, "size", by_rid), R"({"width":1,"height":1})");
    EXPECT_EQ(call(m_images, "rgba", by_rid), "bytes: [1,2,3,4]");

    EXPECT_EQ(call(m_resources, "close", by_rid), "null");
    // The inner quotes belong to the answer: the error value is a JSON string, and answer_text
    // puts "error: " before its JSON.
    const std::string invalid = "error: \"The resource id " + std::to_string(rid) + " is invalid.\"";
    EXPECT_EQ(call(m_images, "size", by_rid), invalid);
    EXPECT_EQ(call(m_images, "rgba", by_rid), invalid);
    // Closing twice is an error, not a silent success.
    EXPECT_EQ(call(m_resources, "close", by_rid), invalid);
}

TEST_F(ImageGroupTest, PixelsAreKeptAsGivenAndIdsAreNotSequential)
{
    // No check of the pixel count against the size.
    std::uint32_t odd = create({ 9, 9 }, 3, 7);
    EXPECT_EQ(call(m_images, "size", json { { "rid", odd } }), R"({"width":3,"height":7})");
    EXPECT_EQ(call(m_images, "rgba", json { { "rid", odd } }), "bytes: [9,9]");

    std::uint32_t first = create({ 0, 0, 0, 0 }, 1, 1);
    std::uint32_t second = create({ 0, 0, 0, 0 }, 1, 1);
    EXPECT_NE(first, second);
    // Ids handed out by a plain counter would fail here.
    EXPECT_NE(second, first + 1);
}

TEST_F(ImageGroupTest, NewReadsThePixelsFromTheRequestsJsonText)
{
    const std::string text = R"({"rgba":[255,0,7,128,1,2,3,4],"width":2,"height":1})";
    // The body is the request's raw JSON bytes, where create() passes an already parsed value.
    // Both forms must lead to the same image.
    auto body = PageJsonText::check(std::vector<std::uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(body);
    std::string answer = call(m_images, "new", *body);
    // With exceptions off, text that is not JSON gives a discarded value, so the assertion below
    // fails and prints the answer itself.
    auto rid = json::parse(answer, nullptr, false);
    ASSERT_TRUE(rid.is_number_unsigned()) << answer;
    EXPECT_EQ(call(m_images, "rgba", json { { "rid", rid } }), "bytes: [255,0,7,128,1,2,3,4]");
    EXPECT_EQ(call(m_images, "size", json { { "rid", rid } }), R"({"width":2,"height":1})");
}

TEST_F(ImageGroupTest, AnotherWebViewCannotReachTheImage)
{
    std::uint32_t rid = create({ 1, 2, 3, 4 }, 1, 1);
    const std::string invalid = "error: \"The resource id " + std::to_string(rid) + " is invalid.\"";
    EXPECT_EQ(call(m_images, "size", json { { "rid", rid } }, "other"), invalid);
    // The refused close must also leave the image in place, which the last line shows by asking
    // again from the web view that made it.
    EXPECT_EQ(call(m_resources, "close", json { { "rid", rid } }, "other"), invalid);
    EXPECT_EQ(call(m_images, "size", json { { "rid", rid } }), R"({"width":1,"height":1})");
}

TEST_F(ImageGroupTest, FailuresAndArgumentErrors)
{
    // Argument errors name the argument, the command and the reason. 256 is one past the top of
    // u8, and -1 lies below u32; both are refused rather than wrapped.
    const std::tuple<const char*, BridgeBody, std::string> cases[] = {
        { "from_bytes", json { { "bytes", json::array({ 137, 80 }) } },
            R"(error: "reading an image from bytes is not supported by this build")" },
        { "from_path", json { { "path", "/tmp/a.png" } },
            R"(error: "reading an image from a file path is not supported by this build")" },
        { "new", json { { "rgba", json::array({ 1, 256 }) }, { "width", 1 }, { "height", 1 } },
            R"(error: "invalid args `rgba` for command `new`: invalid value: integer `256`, expected u8")" },
        { "new", json { { "rgba", json::array() }, { "width", 1 } },
            R"(error: "invalid args `height` for command `new`: command new missing required key height")" },
        { "size", json { { "rid", -1 } },
            R"(error: "invalid args `rid` for command `size`: invalid value: integer `-1`, expected u32")" },
    };
    for (const auto& [command, body, expected] : cases)
        EXPECT_EQ(call(m_images, command, body), expected) << command;
}

} // namespace
} // namespace corvane::bridge
