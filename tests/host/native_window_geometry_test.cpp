/*
 * Checks the calculations behind a native window, from a window spec to plain values: pixel
 * rounding, size hints, placement, header buttons and background CSS. The specs are either the
 * main window's or a default one with a few fields changed, so an expected number comes from the
 * spec, from the default size of 800 by 600 or from the work area passed in.
 */
#include "host/window/native_window.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace corvane::host {
namespace {

constexpr int k_largest = std::numeric_limits<std::int32_t>::max();
constexpr int k_smallest = std::numeric_limits<std::int32_t>::min();

TEST(ToPixels, RoundsAndClampsToTheSigned32BitRange)
{
    EXPECT_EQ(to_pixels(1200.0), 1200);
    EXPECT_EQ(to_pixels(359.5), 360);
    EXPECT_EQ(to_pixels(359.49), 359);
    // Halves round away from zero, so -10.5 gives -11 just as 359.5 gives 360.
    EXPECT_EQ(to_pixels(-10.5), -11);
    EXPECT_EQ(to_pixels(1e12), k_largest);
    EXPECT_EQ(to_pixels(-1e12), k_smallest);
    // NaN compares false with both limits, so clamping alone would not catch it; it has to become
    // 0.
    EXPECT_EQ(to_pixels(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(SizeHints, MainWindowHasAMinimumAndNoMaximum)
{
    const SizeHints hints = size_hints(context::main_window_spec());
    EXPECT_EQ(hints.mask, GDK_HINT_MIN_SIZE);
    EXPECT_EQ(hints.geometry.min_width, 360);
    EXPECT_EQ(hints.geometry.min_height, 600);
}

TEST(SizeHints, MissingBoundsAreTheExtremesAndOneBoundSetsItsBit)
{
    context::WindowSpec spec;
    EXPECT_EQ(size_hints(spec).mask, GdkWindowHints {});

    spec.max_height = 900.4;
    const SizeHints hints = size_hints(spec);
    EXPECT_EQ(hints.mask, GDK_HINT_MAX_SIZE);
    // GDK_HINT_MAX_SIZE covers width and height together. The width has no limit of its own, so it
    // must carry the largest value or the window could not grow sideways.
    EXPECT_EQ(hints.geometry.max_width, k_largest);
    EXPECT_EQ(hints.geometry.max_height, 900);
    EXPECT_EQ(hints.geometry.min_width, 0);
}

TEST(Placement, UsesTheSpecSizeWithoutAWorkArea)
{
    const Placement main = place_window(context::main_window_spec(), std::nullopt);
    EXPECT_EQ(main.width, 1200);
    EXPECT_EQ(main.height, 800);
    EXPECT_FALSE(main.x.has_value());

    const Placement defaults = place_window(context::WindowSpec {}, std::nullopt);
    EXPECT_EQ(defaults.width, 800);
    EXPECT_EQ(defaults.height, 600);
}

TEST(Placement, ClampsTheSizeToTheSpecLimits)
{
    context::WindowSpec spec;
    spec.width = 200;
    spec.height = 2000;
    spec.min_width = 360;
    spec.max_height = 1000;
    // The width is raised from 200 to 360 and the height lowered from 2000 to 1000; the two limits
    // left unset change nothing.
    const Placement placement = place_window(spec, std::nullopt);
    EXPECT_EQ(placement.width, 360);
    EXPECT_EQ(placement.height, 1000);
}

TEST(Placement, CentresInTheWorkArea)
{
    context::WindowSpec spec;
    spec.center = true;
    const Placement placement = place_window(spec, Rect { 100, 50, 1800, 1000 });
    // The offset of the work area counts too: x is 100 + 500 = 600 and y is 50 + 200 = 250.
    EXPECT_EQ(placement.x, 100 + (1800 - 800) / 2);
    EXPECT_EQ(placement.y, 50 + (1000 - 600) / 2);
}

TEST(Placement, StayingOnScreenShrinksAndPullsTheWindowIn)
{
    context::WindowSpec spec;
    spec.width = 3000;
    spec.height = 500;
    spec.x = 1500;
    spec.y = -40;
    // The margin is taken off the work area, width first: 1920 - 100 = 1820 limits the width,
    // while a height of 500 fits into 1080 unchanged.
    spec.prevent_overflow = context::Margin { 100, 0 };
    const Placement placement = place_window(spec, Rect { 0, 0, 1920, 1080 });
    EXPECT_EQ(placement.width, 1820);
    EXPECT_EQ(placement.height, 500);
    // The window fills the 1820 pixels that the margin leaves, so x can only be 0; y is raised
    // from -40 to the top edge.
    EXPECT_EQ(placement.x, 0);
    EXPECT_EQ(placement.y, 0);
}

TEST(Placement, PreventOverflowFalseChangesNothing)
{
    context::WindowSpec spec;
    spec.width = 3000;
    // The field takes a margin or a bool, so having a value is not enough to switch the limit on:
    // 3000 stays wider than the 1920 of the work area.
    spec.prevent_overflow = false;
    EXPECT_EQ(place_window(spec, Rect { 0, 0, 1920, 1080 }).width, 3000);
}

TEST(HeaderLayout, MaximizeButtonFollowsResizable)
{
    const context::WindowSpec main = context::main_window_spec();
    EXPECT_EQ(header_layout(main, true), "menu:minimize,maximize,close");
    EXPECT_EQ(header_layout(main, false), "menu:minimize,close");

    // A resizable window still loses the maximize button when its spec says it is not maximizable.
    context::WindowSpec fixed = main;
    fixed.minimizable = false;
    fixed.maximizable = false;
    EXPECT_EQ(header_layout(fixed, true), "menu:close");
}

TEST(BackgroundCss, ScalesAlphaToOne)
{
    // Only alpha is scaled, by 255: 51 / 255 = 0.2. The colour channels keep their range of 0 to
    // 255, and whole alphas print without decimals.
    EXPECT_EQ(background_css(context::Color { 255, 0, 10, 255 }),
        "window { background-color: rgba(255, 0, 10, 1); }");
    EXPECT_EQ(
        background_css(context::Color { 1, 2, 3, 0 }), "window { background-color: rgba(1, 2, 3, 0); }");
    EXPECT_EQ(
        background_css(context::Color { 0, 0, 0, 51 }), "window { background-color: rgba(0, 0, 0, 0.2); }");
}

} // namespace
} // namespace corvane::host
