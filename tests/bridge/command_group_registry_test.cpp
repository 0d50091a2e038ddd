/*
 * Registers command groups with a CommandGroupRegistry and checks what they are given, in which
 * order they are kept and how commands reach them. Registration initialises a group first and
 * keeps it only if that succeeds; after that a command is found by group name and then by command
 * name. ProbeGroup watches the initialisation, EchoGroup shows in which form a body arrives, and
 * the dispatch helper turns the answer into a string to compare. The fixture supplies the shell
 * handle that registration needs.
 */
#include "bridge/command_group_registry.hpp"
#include "bridge/core/resources/image.hpp"
#include "bridge/groups/builtin_groups.hpp"
#include "bridge/groups/table_group.hpp"
#include "tests/bridge/shell_without_display.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

// Records what the registry hands it; fails its initialisation when asked to.
class ProbeGroup final : public CommandGroup {
public:
    // The log is the test's own vector, held by reference, so its entries can be read after the
    // registry has taken over the group.
    ProbeGroup(std::string name, bool fail, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_fail(fail)
        , m_log(log)
    {
    }
    std::string_view name() const override { return m_name; }
    Result<void> initialize(const host::ShellHandle&, const nlohmann::json& settings) override
    {
        // Logged before the failure check, so a failing start leaves its entry too. Null settings
        // dump as "null", which gives "probe:null" for a group called probe.
        m_log.push_back(m_name + ":" + settings.dump());
        if (m_fail)
            return Error("cannot start " + m_name);
        return {};
    }

private:
    std::string m_name;
    bool m_fail;
    std::vector<std::string>& m_log;
};

class CommandGroupRegistryTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference
    // m_handle without checking it again.
    void SetUp() override
    {
        m_handle = shell_without_display();
        ASSERT_TRUE(m_handle);
    }
    std::optional<host::ShellHandle> m_handle;
};

TEST_F(CommandGroupRegistryTest, BuiltinGroupsRegisterInTheirFixedOrderWithNullSettings)
{
    CommandGroupRegistry registry;
    for (auto& group : builtin_groups(context::ShellEnv {}, PageState {}))
        ASSERT_TRUE(registry.register_group(*m_handle, std::move(group)));
    ASSERT_TRUE(registry.register_group(*m_handle, channel_group(std::make_shared<ChannelDataQueue>())));
    EXPECT_EQ(registry.names(),
        (std::vector<std::string> { "path", "event", "window", "webview", "app", "resources", "image", "menu",
            "__SHELL_CHANNEL__" }));

    std::vector<std::string> log;
    ASSERT_TRUE(registry.register_group(*m_handle, std::make_unique<ProbeGroup>("probe", false, log)));
    EXPECT_EQ(log, std::vector<std::string> { "probe:null" });
}

TEST_F(CommandGroupRegistryTest, AFailedInitialisationAddsNothing)
{
    CommandGroupRegistry registry;
    std::vector<std::string> log;
    auto registered = registry.register_group(*m_handle, std::make_unique<ProbeGroup>("broken", true, log));
    ASSERT_FALSE(registered);
    // The error of the group's own initialize must come back from register_group unchanged.
    EXPECT_EQ(registered.error().message, "cannot start broken");
    EXPECT_TRUE(registry.names().empty());
    // The false result tells that no group of this name was found.
    EXPECT_FALSE(registry.with_group("broken", [](CommandGroup&) {}));
}

// A group with two commands that answer their arguments: "echo" takes them as a tree, "text" as
// the JSON text they came in.
class EchoGroup final : public TableGroup<EchoGroup> {
public:
    std::string_view name() const override { return "echo"; }
    static void echo(EchoGroup&, CommandCall call, CommandResponder responder)
    {
        // std::get throws if the body still holds page text, so an answer from this command proves
        // that the registry has made a tree of it.
        std::move(responder).respond_json(std::get<nlohmann::json>(call.body));
    }
    static void text(EchoGroup&, CommandCall call, CommandResponder responder)
    {
        // The text is answered as a JSON string, so its quotes come back escaped and the whole
        // gets quotes of its own.
        std::move(responder).respond_json(nlohmann::json(std::get<PageJsonText>(call.body).text()));
    }
    // The first entry names no argument form and gets the default, on which echo relies for its
    // tree. Text asks the registry to leave the page's text unparsed; without it the std::get in
    // the text command would throw.
    static constexpr CommandTable<EchoGroup, 2> k_commands { {
        { "echo", &EchoGroup::echo },
        { "text", &EchoGroup::text, ArgumentForm::Text },
    } };
};

BridgeBody json_text(std::string_view text)
{
    return PageJsonText::check(std::vector<std::uint8_t>(text.begin(), text.end())).value();
}

std::string dispatch(const CommandGroupRegistry& registry, std::string_view group, std::string command,
    BridgeBody body = nlohmann::json { { "a", 1 } })
{
    std::string answer = "<none>";
    CommandCall call;
    call.command = std::move(command);
    call.body = std::move(body);
    registry.dispatch(group, std::move(call), CommandResponder::from([&answer](BridgeResponse response) {
        // The error is JSON text already, so a plain message keeps its quotes: error "Command nope
        // not found".
        if (const auto* error = std::get_if<BridgeResponse::Error>(&response.value()))
            answer = "error " + error->json;
        else
            answer = "ok " + std::get<BridgeResponse::Json>(response.value()).text;
    }));
    return answer;
}

TEST_F(CommandGroupRegistryTest, DispatchRunsKnownCommandsAndNamesWhatIsMissing)
{
    CommandGroupRegistry registry;
    for (auto& group : builtin_groups(context::ShellEnv {}, PageState {}))
        ASSERT_TRUE(registry.register_group(*m_handle, std::move(group)));
    ASSERT_TRUE(registry.register_group(*m_handle, std::make_unique<EchoGroup>()));
    EXPECT_EQ(dispatch(registry, "echo", "echo"), "ok {\"a\":1}");
    EXPECT_EQ(dispatch(registry, "echo", "nope"), "error \"Command nope not found\"");
    // A missing group and a missing command have different texts: the first names the group, the
    // second the command.
    EXPECT_EQ(dispatch(registry, "tray", "new"), "error \"plugin tray not found\"");
    // A registered group without a handler for a granted command.
    EXPECT_EQ(
        dispatch(registry, "app", "register_listener"), "error \"Command register_listener not found\"");
}

TEST_F(CommandGroupRegistryTest, BuiltinGroupsKeepPagesResourcesInThePageStateTheyAreHanded)
{
    // The test keeps this state and looks into it after the commands have run. That works because
    // the groups share its resource tables instead of having tables of their own.
    PageState pages;
    CommandGroupRegistry registry;
    for (auto& group : builtin_groups(context::ShellEnv {}, pages))
        ASSERT_TRUE(registry.register_group(*m_handle, std::move(group)));

    // One pixel, 1 by 1, takes four RGBA bytes, which matches the four numbers given.
    std::string created
        = dispatch(registry, "image", "new", json_text(R"({"rgba":[1,2,3,4],"width":1,"height":1})"));
    ASSERT_TRUE(created.starts_with("ok ")) << created;
    // The first three characters are the "ok " that dispatch puts in front; the rest is the
    // resource id.
    auto rid = nlohmann::json::parse(created.substr(3)).get<ResourceId>();
    // The image group put it into the tables it was handed; the resources group closes it there.
    auto registry_of_page = pages.resources->webview("", "");
    EXPECT_TRUE(registry_of_page->get<Image>(rid));
    EXPECT_EQ(dispatch(registry, "resources", "close", nlohmann::json { { "rid", rid } }), "ok null");
    EXPECT_FALSE(registry_of_page->get<Image>(rid));
}

TEST_F(CommandGroupRegistryTest, JsonTextBecomesATreeUnlessTheCommandTakesTheText)
{
    CommandGroupRegistry registry;
    ASSERT_TRUE(registry.register_group(*m_handle, std::make_unique<EchoGroup>()));
    // The same text goes to both commands. As a tree it is dumped without the extra blanks; as
    // text it keeps them, the leading and trailing ones included.
    EXPECT_EQ(dispatch(registry, "echo", "echo", json_text(R"( {"a" : [1, 2]} )")), "ok {\"a\":[1,2]}");
    EXPECT_EQ(dispatch(registry, "echo", "text", json_text(R"( {"a" : [1, 2]} )")),
        "ok \" {\\\"a\\\" : [1, 2]} \"");
    // A value (the message channel's) reaches a command as it came.
    EXPECT_EQ(dispatch(registry, "echo", "echo"), "ok {\"a\":1}");
}

TEST_F(CommandGroupRegistryTest, PageScriptsComeInRegistrationOrder)
{
    CommandGroupRegistry registry;
    for (auto& group : builtin_groups(context::ShellEnv {}, PageState {}))
        ASSERT_TRUE(registry.register_group(*m_handle, std::move(group)));
    auto scripts = registry.page_scripts();
    // path, (event,) window: the groups registered after the window group have none.
    ASSERT_GE(scripts.size(), 2u);
    // Only the two ends are compared, so this does not settle whether a script lies between them.
    // The size check above keeps front() and back() off an empty list.
    EXPECT_EQ(scripts.front(), builtin_group_script("path"));
    EXPECT_EQ(scripts.back(), builtin_group_script("window"));
}

} // namespace
} // namespace corvane::bridge
