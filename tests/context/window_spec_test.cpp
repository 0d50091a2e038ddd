/*
 * Pins the main window's spec from two sides: one test names fields with their expected values,
 * the other compares the whole record with a default one that carries five changes.
 */
#include "context/config/window_spec.hpp"

#include <gtest/gtest.h>

namespace corvane::context {
namespace {

TEST(WindowSpec, MainWindowOpensAt1200By800AndShrinksTo360By600)
{
    const WindowSpec spec = main_window_spec();
    EXPECT_EQ(spec.label, "main");
    EXPECT_TRUE(spec.create);
    EXPECT_EQ(spec.url, WindowAddress { AppPath { "index.html" } });
    EXPECT_EQ(spec.title, "Corvane E-Commerce");
    EXPECT_EQ(spec.width, 1200.0);
    EXPECT_EQ(spec.height, 800.0);
    EXPECT_EQ(spec.min_width, 360.0);
    EXPECT_EQ(spec.min_height, 600.0);
    EXPECT_FALSE(spec.max_width);
    EXPECT_FALSE(spec.max_height);
    EXPECT_FALSE(spec.x);
    EXPECT_FALSE(spec.y);
    EXPECT_FALSE(spec.center);
    EXPECT_TRUE(spec.resizable);
    EXPECT_TRUE(spec.drag_drop_enabled);
    EXPECT_FALSE(spec.devtools);
    EXPECT_FALSE(spec.user_agent);
    EXPECT_FALSE(spec.zoom_hotkeys_enabled);
    EXPECT_FALSE(spec.incognito);
}

TEST(WindowSpec, MainWindowDiffersFromARecordDefaultOnlyWhereItsValuesSaySo)
{
    // Whole-record equality also reaches fields the first test does not name, as far as the
    // record's own comparison does. A new non-default value in main_window_spec() needs its
    // assignment here too.
    WindowSpec expected;
    expected.width = 1200.0;
    expected.height = 800.0;
    expected.min_width = 360.0;
    expected.min_height = 600.0;
    expected.title = "Corvane E-Commerce";
    EXPECT_EQ(main_window_spec(), expected);
}

} // namespace
} // namespace corvane::context
