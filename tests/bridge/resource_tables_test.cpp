/*
 * Checks how resource registries are divided among web views, windows and the application, and how
 * they are emptied. Each test makes its own ResourceTables, asks it for registries by label, adds
 * images and then closes ids or removes owners. Registries are shared pointers, so the tests keep
 * some of them past their owner's removal to see that the entries are gone.
 */
#include "bridge/core/resources/image.hpp"
#include "bridge/core/resources/resource_tables.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

// The smallest valid image, one pixel of four bytes; its content plays no part in these tests.
std::shared_ptr<Image> new_image()
{
    return std::make_shared<Image>(context::RgbaImage { std::vector<std::uint8_t>(4, 0), 1, 1 });
}

TEST(ResourceTables, EachOwnerHasItsOwnRegistry)
{
    ResourceTables tables;
    auto main_view = tables.webview("main", "main");
    EXPECT_EQ(tables.webview("main", "main"), main_view); // created once
    // The web view's label comes first and the window's second, so this is another view of the
    // same window.
    EXPECT_NE(tables.webview("side", "main"), main_view);
    EXPECT_NE(tables.window("main"), nullptr);
    EXPECT_NE(tables.window("main"), tables.app());

    ResourceId rid = main_view->add(new_image()).value();
    // An id means something only in the registry that issued it; the same number finds nothing in
    // another view or in the application.
    EXPECT_FALSE(tables.webview("side", "main")->get<Image>(rid));
    EXPECT_FALSE(tables.app()->get<Image>(rid));
}

TEST(ResourceTables, CloseSearchesWebviewThenWindowThenApplication)
{
    ResourceTables tables;
    ResourceId in_view = tables.webview("main", "main")->add(new_image()).value();
    ResourceId in_window = tables.window("main")->add(new_image()).value();
    ResourceId in_app = tables.app()->add(new_image()).value();
    ResourceId elsewhere = tables.webview("other", "other")->add(new_image()).value();

    // One id lives at each level, and the same caller labels reach all three. The second close
    // fails because the entry has gone from its registry and no wider one holds that id.
    for (ResourceId rid : { in_view, in_window, in_app }) {
        EXPECT_TRUE(tables.close(rid, "main", "main")) << rid;
        auto again = tables.close(rid, "main", "main");
        ASSERT_FALSE(again);
        EXPECT_EQ(again.error().message, "The resource id " + std::to_string(rid) + " is invalid.");
    }
    // Another web view's entries are out of reach, and so are unknown callers' registries.
    EXPECT_FALSE(tables.close(elsewhere, "main", "main"));
    EXPECT_FALSE(tables.close(elsewhere, "nobody", "nowhere"));
    EXPECT_TRUE(tables.webview("other", "other")->get<Image>(elsewhere));
}

TEST(ResourceTables, EntriesGoWithTheirOwner)
{
    ResourceTables tables;
    auto view = tables.webview("main", "main");
    auto other_view = tables.webview("side", "second");
    auto window = tables.window("main");
    std::shared_ptr<Image> held = new_image();
    view->add(held).value();
    window->add(new_image()).value();
    other_view->add(new_image()).value();
    tables.app()->add(new_image()).value();

    // Removing the window also empties the registries of its web views. The view "side" belongs to
    // window "second" and keeps its entry.
    tables.remove_window("main");
    // A command still holding the registries sees them emptied; the image lives on in its holder.
    EXPECT_EQ(view->size(), 0u);
    EXPECT_EQ(window->size(), 0u);
    // Only the test's own pointer is left, which shows that the registry really gave up its
    // reference and did not just hide the entry.
    EXPECT_EQ(held.use_count(), 1);
    // A new web view of the same label starts empty and separate.
    EXPECT_NE(tables.webview("main", "main"), view);
    EXPECT_EQ(other_view->size(), 1u);
    EXPECT_EQ(tables.app()->size(), 1u);

    // A web view can also be removed alone, by its label without the window's.
    tables.remove_webview("side");
    EXPECT_EQ(other_view->size(), 0u);
}

TEST(ResourceTables, ExitClearsEveryRegistry)
{
    ResourceTables tables;
    auto view = tables.webview("main", "main");
    auto window = tables.window("main");
    view->add(new_image()).value();
    window->add(new_image()).value();
    tables.app()->add(new_image()).value();
    // Clears the registries in place, so pointers taken earlier see them empty too.
    tables.clear_all();
    EXPECT_EQ(view->size(), 0u);
    EXPECT_EQ(window->size(), 0u);
    EXPECT_EQ(tables.app()->size(), 0u);
}

} // namespace
} // namespace corvane::bridge
