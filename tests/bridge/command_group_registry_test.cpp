#include "bridge/command_group_registry.hpp"
#include "bridge/groups/builtin_groups.hpp"
#include "context/config/build_context.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

// Records what the registry hands it; fails its initialisation when asked to.
class ProbeGroup final : public CommandGroup {
public:
    ProbeGroup(std::string name, bool fail, std::vector<std::string>& log) : m_name(std::move(name)), m_fail(fail), m_log(log) {}
    std::string_view name() const override { return m_name; }
    Result<void> initialize(const host::ShellHandle&, const nlohmann::json& settings) override
    {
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
    void SetUp() override
    {
        auto context = context::build_context();
        ASSERT_TRUE(context);
        auto shared = std::make_shared<const context::ShellContext>(std::move(*context));
        m_handle.emplace(std::make_shared<host::ShellManager>(shared, host::LoopProxy {}, nullptr));
    }
    std::optional<host::ShellHandle> m_handle;
};

TEST_F(CommandGroupRegistryTest, BuiltinGroupsRegisterInTheirFixedOrderWithNullSettings)
{
    CommandGroupRegistry registry;
    for (auto& group : builtin_groups())
        ASSERT_TRUE(registry.register_group(*m_handle, std::move(group)));
    ASSERT_TRUE(registry.register_group(*m_handle, channel_group()));
    EXPECT_EQ(registry.names(), (std::vector<std::string> { "path", "event", "window", "webview", "app", "resources",
                                    "image", "menu", "__SHELL_CHANNEL__" }));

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
    EXPECT_EQ(registered.error().message, "cannot start broken");
    EXPECT_TRUE(registry.names().empty());
    EXPECT_FALSE(registry.with_group("broken", [](CommandGroup&) {}));
}

}  // namespace
}  // namespace corvane::bridge
