// The main window as the X server sees it: its size, size hints and title, the page inside it, and
// the process exit when the window is closed.
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

class WindowTest : public ShellTest { };

TEST_F(WindowTest, OpensAt1200By800WithMinimumSizeAndTitle)
{
    auto shell = start_showing_store();
    ASSERT_TRUE(shell.has_value());
    const XWindowId window = shell->window;

    std::optional<WindowGeometry> geometry;
    wait_until(
        [&] {
            geometry = display()->geometry(window);
            return geometry && geometry->width == 1200 && geometry->height == 800;
        },
        k_wait_bound);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, 1200U);
    EXPECT_EQ(geometry->height, 800U);

    auto hints = display()->size_hints(window);
    ASSERT_TRUE(hints.has_value());
    EXPECT_EQ(hints->min_width, 360);
    EXPECT_EQ(hints->min_height, 600);
    EXPECT_FALSE(hints->max_width.has_value()) << "max width " << hints->max_width.value_or(0);
    EXPECT_FALSE(hints->max_height.has_value()) << "max height " << hints->max_height.value_or(0);

    // The page has a title of its own; the window keeps the configured one.
    EXPECT_EQ(display()->title(window), "Corvane E-Commerce");
}

TEST_F(WindowTest, ShowsTheStorePage)
{
    auto shell = start_showing_store();
    ASSERT_TRUE(shell.has_value());

    // The lower part of the window is web view; once painted it shows the page's background.
    std::optional<Screenshot> shot;
    wait_until(
        [&] {
            shot = display()->screenshot(shell->window);
            return shot && shot->width > 0
                && shot->pixel(shot->width / 2, shot->height * 3 / 4) == k_store_background;
        },
        k_wait_bound);
    ASSERT_TRUE(shot.has_value());
    // Set CORVANE_SCREENSHOT_DIR to keep the picture (the README's screenshot is made this way).
    if (const char* directory = std::getenv("CORVANE_SCREENSHOT_DIR")) {
        auto saved = shot->save_png(std::filesystem::path(directory) / "corvane-window.png");
        EXPECT_TRUE(saved.has_value()) << saved.error().message;
    }
    Rgb sample = shot->pixel(shot->width / 2, shot->height * 3 / 4);
    EXPECT_EQ(sample, k_store_background)
        << "rgb(" << int(sample.red) << ", " << int(sample.green) << ", " << int(sample.blue) << ")";
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProcessWithStatusZero)
{
    auto shell = start_showing_store();
    ASSERT_TRUE(shell.has_value());

    auto ended = close_and_wait(*shell->process);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell->process);
}

} // namespace
} // namespace corvane::testing
