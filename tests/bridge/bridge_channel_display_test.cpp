// Results over the message channel, by size: the shell's own bridge (scripts, transports,
// processor, channel queue and fetch group) in a web view of this process, with a command of the
// test's own whose result size the page chooses.
#include "bridge/command_group_registry.hpp"
#include "bridge/core/command/command_args.hpp"
#include "bridge/groups/builtin_groups.hpp"
#include "bridge/groups/table_group.hpp"
#include "bridge/transport/bridge_endpoint.hpp"
#include "context/config/build_context.hpp"
#include "host/window/host_window.hpp"
#include "host/window/window_factory.hpp"
#include "tests/support/display/display_test.hpp"
#include "tests/support/test_store.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>

namespace corvane::testing {
namespace {

using nlohmann::json;

// "sized": a compact JSON object of exactly `size` bytes, or `size` bytes when `bytes` is true.
class SizedGroup final : public bridge::TableGroup<SizedGroup> {
public:
    std::string_view name() const override { return "probe"; }

    static void sized(SizedGroup&, bridge::CommandCall call, bridge::CommandResponder responder)
    {
        bridge::CommandArgs args(call.command, call.body);
        auto size = args.required<std::uint32_t>("size");
        auto bytes = args.optional<bool>("bytes");
        if (!size || !bytes || *size < 8) {
            std::move(responder).fail("bad probe arguments");
            return;
        }
        if (bytes->value_or(false)) {
            std::move(responder).respond(bridge::BridgeResponse::raw(std::vector<std::uint8_t>(*size, 7)));
            return;
        }
        std::move(responder).respond(
            bridge::BridgeResponse::json("{\"a\":\"" + std::string(*size - 8, 'x') + "\"}"));
    }

    static constexpr bridge::CommandTable<SizedGroup, 1> k_commands { { { "sized", &SizedGroup::sized } } };
};

// The compiled permissions plus the probe's command for the window "main".
context::ShellContext context_granting_the_probe()
{
    context::ShellContext shell_context = std::move(context::build_context()).value();
    const context::CommandAuthority& compiled = shell_context.authority;
    context::ResolvedCommands resolved { compiled.allowed(), compiled.denied(), compiled.command_scopes(),
        compiled.global_scopes(), compiled.has_app_manifest() };
    resolved.allowed.emplace("plugin:probe|sized", resolved.allowed.at("plugin:window|title"));
    shell_context.authority = context::CommandAuthority(compiled.manifests(), std::move(resolved));
    return shell_context;
}

class BridgeChannel : public ShellDisplayTest {
protected:
    Result<context::ShellContext> make_shell_context() override { return context_granting_the_probe(); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellDisplayTest::SetUp());
        auto store = TestStore::start();
        ASSERT_TRUE(store) << store.error().message;
        m_store = std::move(store).value();

        auto channel_queue = std::make_shared<bridge::ChannelDataQueue>();
        m_groups = std::make_shared<bridge::CommandGroupRegistry>();
        ASSERT_TRUE(m_groups->register_group(*m_handle, std::make_unique<SizedGroup>()));
        ASSERT_TRUE(m_groups->register_group(*m_handle, bridge::channel_group(channel_queue)));
        auto key = bridge::InvokeKey::generate();
        ASSERT_TRUE(key);
        m_bridge = std::make_shared<bridge::BridgeEndpoint>(*m_handle, *key, m_groups, channel_queue);
    }

    // Shows `page` of the test store in the window "main" with the bridge, and waits (playing the
    // loop) for the page's report of `kind`.
    std::optional<Report> report_of(const std::string& page, const std::string& kind)
    {
        m_spec.url = context::ExternalAddress { context::parse_url(TestStore::url(page)).value() };
        host::WebviewHooks hooks;
        m_bridge->attach(hooks, m_spec.label, m_spec.label, bridge::SchemeWord::Http);
        auto window = host::create_window(*m_handle, m_spec, hooks);
        EXPECT_TRUE(window) << window.error().message;
        std::optional<Report> found;
        iterate_until([&] {
            found = m_store->wait_for_report(kind, {}, std::chrono::milliseconds(0));
            return found.has_value();
        });
        return found;
    }

    std::unique_ptr<TestStore> m_store;
    std::shared_ptr<bridge::CommandGroupRegistry> m_groups;
    std::shared_ptr<bridge::BridgeEndpoint> m_bridge;
};

TEST_F(BridgeChannel, LargeResultsAreParkedAndFetchedOnceSmallOnesComeInline)
{
    auto report = report_of("bridge/sizes.html", "bridge-sizes");
    ASSERT_TRUE(report) << "no report from the page";
    EXPECT_EQ((*report)["json8191"], json({ { "json", 8191 }, { "fetches", json::array() } }));
    EXPECT_EQ((*report)["json8192"], json({ { "json", 8192 }, { "fetches", { "0" } } }));
    EXPECT_EQ((*report)["bytes1023"], json({ { "buffer", 1023 }, { "fetches", json::array() } }));
    // The fetch of a parked result comes inline, so bytes arrive as an array of numbers.
    EXPECT_EQ((*report)["bytes1024"], json({ { "array", 1024 }, { "fetches", { "1" } } }));
    EXPECT_EQ((*report)["fetchedAgain"], json({ { "rejected", "data not found" } }));
}

} // namespace
} // namespace corvane::testing
