/*
 * Pins the values that build_context() puts together: identity, main window, front end address,
 * security, packaging, icon and assets. Most tests read one context that is built before the first
 * of them and dropped after the last, so they must leave it unchanged. The final test stands
 * outside that fixture and builds two contexts of its own to compare.
 */
#include "context/config/build_context.hpp"
#include "context/config/window_address.hpp"
#include "tests/support/test_environment.hpp"

#include <gtest/gtest.h>

namespace corvane::context {
namespace {

class BuildContext : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto built = build_context();
        // value() may be called only on a success, so a failure stops here and prints the reason.
        ASSERT_TRUE(built) << built.error().message;
        s_context = std::make_unique<ShellContext>(std::move(built).value());
    }
    // Frees the context when the suite ends instead of leaving it to the destruction of statics at
    // exit.
    static void TearDownTestSuite() { s_context.reset(); }

    const ShellContext& context() const { return *s_context; }

private:
    // Static because gtest makes a new fixture object for each test; a plain member would not
    // carry the context from one to the next.
    static inline std::unique_ptr<ShellContext> s_context;
};

TEST_F(BuildContext, ReportsTheProductIdentity)
{
    const auto& config = context().config;
    EXPECT_EQ(config.product_name, "Corvane E-Commerce");
    EXPECT_EQ(config.version, "1.0.3");
    EXPECT_EQ(config.identifier, "com.corvane.ecommerce");

    const auto& identity = context().identity;
    EXPECT_EQ(identity.product_name, "Corvane E-Commerce");
    EXPECT_EQ(identity.version, (SemVer { 1, 0, 3, "", "" }));
    EXPECT_EQ(to_string(identity.version), "1.0.3");
    EXPECT_EQ(identity.authors, "Corvane");
    EXPECT_EQ(identity.description, "Corvane E-Commerce");
    EXPECT_EQ(identity.package_name, "corvane-ecommerce");
}

TEST_F(BuildContext, HoldsExactlyTheMainWindow)
{
    const auto& windows = context().config.app_settings.windows;
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(windows.size(), 1u);
    // The values of the main window itself are checked with main_window_spec().
    EXPECT_EQ(windows.front(), main_window_spec());
    EXPECT_TRUE(windows.front().create);
    EXPECT_TRUE(context().config.app_settings.use_identifier_as_app_id);
}

TEST_F(BuildContext, FrontEndIsTheCompiledStoreAddress)
{
    // Null when the front end holds another alternative than an address, so the assertion has to
    // come before any use of `store`.
    const auto* store = std::get_if<Url>(&context().config.front_end);
    ASSERT_NE(store, nullptr);
    // The expected address goes through parse_url as well, so both sides have the same normalized
    // spelling.
    EXPECT_EQ(store->text, parse_url(testing::store_url()).value().text);
    EXPECT_EQ(store->path, "/");
    EXPECT_TRUE(store->scheme == "https" || store->scheme == "http") << store->scheme;
}

TEST_F(BuildContext, MainWindowLoadsTheStoreAddressItself)
{
    const auto& config = context().config;
    // Follows the step from the window's own url and the front end to the address that is loaded:
    // it has to equal the store address, with no page name added.
    auto address = resolve_window_address(config.app_settings.windows.front().url, config.front_end);
    ASSERT_TRUE(address) << address.error().message;
    EXPECT_EQ(*address, std::get<Url>(config.front_end).text);
    EXPECT_EQ(address->find("index.html"), std::string::npos);
}

TEST_F(BuildContext, EveryCommandGroupReceivesNull)
{
    const auto& config = context().config;
    EXPECT_TRUE(config.plugin_settings.empty());
    // No group has settings of its own, and asking for them gives a JSON null rather than a
    // failure.
    for (std::string_view group :
        { "path", "event", "window", "webview", "app", "resources", "image", "menu" })
        EXPECT_TRUE(config.plugin_settings_for(group).is_null()) << group;
}

TEST_F(BuildContext, SecurityAndPackagingValues)
{
    const auto& security = context().config.app_settings.security;
    EXPECT_FALSE(security.content_security_policy);
    // Comparing the whole variant checks the alternative as well as the value: an empty list of
    // directives would not equal `false`.
    EXPECT_EQ(security.csp_modification_disabled, (std::variant<bool, std::vector<std::string>> { false }));
    EXPECT_FALSE(security.freeze_prototype);
    EXPECT_EQ(security.bridge_pattern, BridgePattern::Brownfield);

    const auto& packaging = context().config.packaging;
    EXPECT_TRUE(packaging.active);
    EXPECT_TRUE(std::holds_alternative<AllTargets>(packaging.targets));
    // Compared as a vector, so the order of the icons counts too.
    const std::vector<std::filesystem::path> icons { "icons/32x32.png", "icons/128x128.png",
        "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico" };
    EXPECT_EQ(packaging.icons, icons);
}

TEST_F(BuildContext, CarriesTheIconAuthorityAndAnEmptyAssetTable)
{
    ASSERT_TRUE(context().default_window_icon);
    EXPECT_EQ(context().default_window_icon->width, 32u);
    EXPECT_EQ(context().default_window_icon->height, 32u);
    // Four bytes for each pixel, without padding between rows: 32 * 32 * 4 = 4096.
    EXPECT_EQ(context().default_window_icon->pixels.size(), 32u * 32u * 4u);
    // The table exists even with nothing in it, so code may dereference it without asking; the
    // next line does so.
    ASSERT_NE(context().assets, nullptr);
    EXPECT_TRUE(context().assets->empty());
    EXPECT_FALSE(context().authority.allowed().empty());
}

TEST(BuildContextRuns, EachCallBuildsAnEqualConfiguration)
{
    auto first = build_context();
    auto second = build_context();
    // Both are alive at the same time and are compared by value, which shows that a second call
    // neither fails nor depends on the first.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->config, second->config);
    EXPECT_EQ(first->identity, second->identity);
}

} // namespace
} // namespace corvane::context
