/*
 * Checks where add_asset_scheme puts the asset scheme among those an application lists, and that
 * it leaves a listed scheme of the same name alone. The table compares only names and their order,
 * so its schemes have empty handlers. The last test calls the handler that remains, to show that
 * it is the application's own.
 */
#include "host/web/webview_hooks.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::host {
namespace {

std::vector<CustomScheme> schemes_named(const std::vector<std::string>& names)
{
    std::vector<CustomScheme> schemes;
    for (const auto& name : names)
        schemes.push_back(CustomScheme { name, {} });
    return schemes;
}

std::vector<std::string> names_of(const std::vector<CustomScheme>& schemes)
{
    std::vector<std::string> names;
    for (const auto& scheme : schemes)
        names.push_back(scheme.name);
    return names;
}

struct OrderCase {
    std::vector<std::string> listed;
    std::vector<std::string> registered;
};

class AssetSchemeOrder : public ::testing::TestWithParam<OrderCase> { };

TEST_P(AssetSchemeOrder, ComesAfterTheApplicationsSchemesAndBeforeTheBridges)
{
    auto schemes = schemes_named(GetParam().listed);
    add_asset_scheme(schemes, CustomScheme { k_asset_scheme, {} });
    EXPECT_EQ(names_of(schemes), GetParam().registered);
}

// For example, `shop, media, ipc` gets `app` at index 2, which moves `ipc` to 3; without `ipc` in
// the list, `app` goes last.
INSTANTIATE_TEST_SUITE_P(Table, AssetSchemeOrder,
    ::testing::Values(OrderCase { {}, { "app" } }, OrderCase { { "ipc" }, { "app", "ipc" } },
        OrderCase { { "shop" }, { "shop", "app" } },
        OrderCase { { "shop", "media", "ipc" }, { "shop", "media", "app", "ipc" } },
        // An application that answers `app` itself keeps its own handler, in its own place.
        OrderCase { { "app", "shop", "ipc" }, { "app", "shop", "ipc" } }));

TEST(AssetScheme, AListedHandlerOfTheSameNameIsKept)
{
    bool own_called = false;
    std::vector<CustomScheme> schemes { CustomScheme {
        k_asset_scheme, [&](const std::string&, context::SchemeRequest, SchemeResponder responder) {
            own_called = true;
            std::move(responder).leave_unanswered();
        } } };
    add_asset_scheme(schemes, CustomScheme { k_asset_scheme, {} });
    ASSERT_EQ(schemes.size(), 1u);
    // The scheme offered above has an empty handler, so a set one already points to the listed
    // scheme, and the call below is possible.
    ASSERT_TRUE(schemes[0].handler);
    schemes[0].handler("main", {}, SchemeResponder([](std::optional<context::SchemeResponse>) {}));
    EXPECT_TRUE(own_called);
}

} // namespace
} // namespace corvane::host
