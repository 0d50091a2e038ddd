/*
 * Checks how the mouse's history buttons reach a page. render_pointer_button_script turns one
 * event into a JavaScript call with the DOM event's fields as JSON, which the tests parse back and
 * compare. PointerButtonTracker remembers presses to give click counts and the mask of held
 * buttons, so its tests depend on the order of their calls.
 */
#include "host/policies/pointer_button_script.hpp"
#include "host/policies/pointer_button_tracker.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace corvane::host {
namespace {

constexpr std::int32_t k_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t k_min = std::numeric_limits<std::int32_t>::min();

// The rendered script is the page-side function followed by its call with one JSON object:
// the values the page gets.
nlohmann::json arguments_of(const std::string& script)
{
    // Searches from the end because the call comes last, after a function body that may contain
    // the same characters.
    auto open = script.rfind("({");
    EXPECT_NE(open, std::string::npos);
    EXPECT_TRUE(script.ends_with("});"));
    // Keeps the braces and drops the parentheses: the text starts one past open and leaves out the
    // final ");", so its length is size - (open + 1) - 2.
    return nlohmann::json::parse(script.substr(open + 1, script.size() - open - 3));
}

PointerButtonEvent release_of(unsigned button)
{
    PointerButtonEvent event;
    event.action = PointerAction::Release;
    event.button = button;
    return event;
}

TEST(PointerButtonScript, PageCoordinatesAreTruncatedTowardZeroAndClamped)
{
    struct Case {
        double value;
        std::int32_t expected;
    };
    // Truncation differs from rounding down for negative values: -12.99 gives -12, not -13.
    // 2147483646.9 is still in range, while 2147483648.0 is one past the largest value and is
    // clamped.
    const std::vector<Case> cases {
        { 0.0, 0 },
        { 12.99, 12 },
        { -12.99, -12 },
        { -0.5, 0 },
        { 2147483646.9, 2147483646 },
        { 2147483648.0, k_max },
        { -2147483649.5, k_min },
        { 1e300, k_max },
        { -std::numeric_limits<double>::infinity(), k_min },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(to_page_coordinate(c.value), c.expected);
    }
}

TEST(PointerButtonScript, OnlyTheHistoryButtonsHaveAScript)
{
    // GDK numbers the back and forward buttons 8 and 9, the DOM 3 and 4.
    EXPECT_EQ(history_dom_button(8), 3);
    EXPECT_EQ(history_dom_button(9), 4);
    // Holds 3 and 4 as well, so treating a DOM number as a GDK button would be noticed.
    for (unsigned button : { 0u, 1u, 2u, 3u, 4u, 5u, 7u, 10u }) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(history_dom_button(button));
        EXPECT_FALSE(render_pointer_button_script(release_of(button)));
    }
}

TEST(PointerButtonScript, PressAndReleaseCarryThePointerAndKeyState)
{
    PointerButtonEvent press;
    press.action = PointerAction::Press;
    press.button = 9;
    press.x = 100.7;
    press.y = -0.9;
    press.window_x = 300;
    press.window_y = 40;
    press.click_count = 2;
    // These are DOM bits: 1 for the primary button and 16 for the forward button, 17 together.
    press.buttons = 1 | 16;
    press.modifiers = { .ctrl = true, .shift = false, .alt = true, .meta = true };
    auto pressed = render_pointer_button_script(press);
    ASSERT_TRUE(pressed);
    auto args = arguments_of(*pressed);
    EXPECT_EQ(args["type"], "mousedown");
    EXPECT_EQ(args["button"], 4);
    EXPECT_EQ(args["x"], 100);
    EXPECT_EQ(args["y"], 0);
    EXPECT_EQ(args["screenX"], 400);
    // The page coordinate is truncated before the window offset is added: -0.9 becomes 0 and 0 +
    // 40 = 40. Adding first would give 39.1 and so 39.
    EXPECT_EQ(args["screenY"], 40);
    EXPECT_EQ(args["detail"], 2);
    EXPECT_EQ(args["buttons"], 17);
    EXPECT_EQ(args["ctrlKey"], true);
    EXPECT_EQ(args["shiftKey"], false);
    EXPECT_EQ(args["altKey"], true);
    EXPECT_EQ(args["metaKey"], true);

    auto release = release_of(8);
    release.modifiers = { .ctrl = false, .shift = true, .alt = false, .meta = false };
    auto released = render_pointer_button_script(release);
    ASSERT_TRUE(released);
    args = arguments_of(*released);
    EXPECT_EQ(args["type"], "mouseup");
    EXPECT_EQ(args["button"], 3);
    EXPECT_EQ(args["shiftKey"], true);
    EXPECT_EQ(args["ctrlKey"], false);
}

TEST(PointerButtonScript, ScreenCoordinatesAreClampedAfterTheWindowOffset)
{
    auto event = release_of(8);
    event.x = 2147483000.5;
    event.y = -2147483000.5;
    event.window_x = 10000;
    event.window_y = 10000;
    auto args = arguments_of(*render_pointer_button_script(event));
    EXPECT_EQ(args["x"], 2147483000);
    // 2147483000 + 10000 does not fit into 32 bits, so the sum needs a wider type before it is
    // clamped.
    EXPECT_EQ(args["screenX"], k_max);
    EXPECT_EQ(args["y"], -2147483000);
    // This sum is back in range and must come out exact. Clamping applies to the result, not to
    // the large coordinate that went in.
    EXPECT_EQ(args["screenY"], -2147473000);

    event.window_y = -10000;
    // Here the offset pushes -2147483000 below the smallest 32-bit value.
    EXPECT_EQ(arguments_of(*render_pointer_button_script(event))["screenY"], k_min);
}

TEST(PointerButtonScript, ScriptCallsThePageFunctionWithItsArguments)
{
    auto script = *render_pointer_button_script(release_of(8));
    auto call = script.rfind("({");
    // The page-side function comes first and is what the arguments are passed to.
    EXPECT_NE(script.find("(function (pointer)"), std::string::npos);
    // find gives npos, the largest value, for missing text, so this one comparison checks that the
    // call is there and that it stands before the arguments.
    EXPECT_LT(script.find("window.history.back()"), call);
    EXPECT_LT(script.find("window.history.forward()"), call);
}

// The longest time between two presses in milliseconds, then the largest distance between them.
constexpr MultiClickLimits k_limits { 400, 5 };

TEST(PointerButtonTracker, CountsClicksOfOneButtonWithinTheLimits)
{
    PointerButtonTracker tracker;
    EXPECT_EQ(tracker.press(8, 1000, 10, 10, k_limits), 1);
    EXPECT_EQ(tracker.release(8), 1);
    // Distance is measured on each axis separately: 4 right and 4 up are both within 5, although
    // the straight line is about 5.7.
    EXPECT_EQ(tracker.press(8, 1300, 14, 6, k_limits), 2);
    EXPECT_EQ(tracker.release(8), 2);
    // Time runs from the previous press, not from the first of the series, which is already 700 ms
    // back. A gap of exactly 400 still counts.
    EXPECT_EQ(tracker.press(8, 1700, 14, 6, k_limits), 3); // 400 ms after the previous press: still in
    EXPECT_EQ(tracker.release(8), 3);
}

TEST(PointerButtonTracker, StartsAgainOnAnotherButtonOrOutsideTheLimits)
{
    struct Case {
        const char* what;
        unsigned button;
        std::uint32_t time_ms;
        double x;
        double y;
    };
    // Each row breaks one condition and keeps the others, measured from a press of button 8 at
    // 1000 ms and (10, 10).
    const std::vector<Case> cases {
        { "other button", 9, 1100, 10, 10 },
        { "too late", 8, 1401, 10, 10 },
        { "too far right", 8, 1100, 15.5, 10 },
        { "too far up", 8, 1100, 10, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointerButtonTracker tracker;
        ASSERT_EQ(tracker.press(8, 1000, 10, 10, k_limits), 1);
        tracker.release(8);
        EXPECT_EQ(tracker.press(c.button, c.time_ms, c.x, c.y, k_limits), 1);
    }
}

TEST(PointerButtonTracker, CountsAcrossTheWrapOfTheEventClock)
{
    PointerButtonTracker tracker;
    // The 32-bit clock wraps between the presses. Unsigned subtraction still gives the real gap,
    // 0x40 - 0xFFFFFF00 = 0x140 = 320 ms, which is within 400.
    tracker.press(8, 0xFFFFFF00u, 0, 0, k_limits);
    tracker.release(8);
    EXPECT_EQ(tracker.press(8, 0x40u, 0, 0, k_limits), 2);
}

TEST(PointerButtonTracker, ReleaseWithoutPressCountsOne)
{
    PointerButtonTracker tracker;
    EXPECT_EQ(tracker.release(9), 1);
    tracker.press(8, 10, 0, 0, k_limits);
    // Brings the count for button 8 to 2, so the 1 below shows that button 9 does not inherit it.
    tracker.press(8, 20, 0, 0, k_limits);
    EXPECT_EQ(tracker.release(9), 1); // not the button that was pressed
}

TEST(PointerButtonTracker, HeldMaskFollowsTheHistoryButtons)
{
    PointerButtonTracker tracker;
    tracker.press(8, 0, 0, 0, k_limits);
    // The mask uses DOM bits, so button 9 adds 16 and not 9.
    EXPECT_EQ(tracker.held_mask(), 8u);
    tracker.press(9, 5, 0, 0, k_limits);
    EXPECT_EQ(tracker.held_mask(), 8u | 16u);
    tracker.press(1, 6, 0, 0, k_limits); // GDK's own state reports the ordinary buttons
    EXPECT_EQ(tracker.held_mask(), 8u | 16u);
    // Clears only its own bit; button 9 is still held.
    tracker.release(8);
    EXPECT_EQ(tracker.held_mask(), 16u);
    tracker.release(9);
    EXPECT_EQ(tracker.held_mask(), 0u);
}

TEST(PointerButtonTracker, DomButtonBits)
{
    // Middle and right swap places: GDK button 2 has DOM bit 4 and button 3 has bit 2. Buttons 4
    // and 5 and unknown ones have no bit.
    const std::vector<std::pair<unsigned, unsigned>> bits { { 1, 1 }, { 2, 4 }, { 3, 2 }, { 4, 0 }, { 5, 0 },
        { 8, 8 }, { 9, 16 }, { 12, 0 } };
    for (auto [button, bit] : bits) {
        SCOPED_TRACE(button);
        EXPECT_EQ(PointerButtonTracker::dom_buttons_bit(button), bit);
    }
}

} // namespace
} // namespace corvane::host
