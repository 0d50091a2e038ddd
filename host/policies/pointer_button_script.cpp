/*
 * Turns a press or release of a history button into a script for the page to run. Rendering first
 * maps the pointer button to its DOM number and gives up without a script when there is none.
 * Positions then become 32-bit integers, and the event is written as an object literal passed to
 * the function that the embedded script text evaluates to. Nothing is kept between calls.
 */
#include "host/policies/pointer_button_script.hpp"

#include "host/policies/pointer_button_js.hpp"

#include <cmath>
#include <limits>

namespace corvane::host {

namespace {

constexpr unsigned k_back_button = 8;
constexpr unsigned k_forward_button = 9;

const char* js_bool(bool value)
{
    return value ? "true" : "false";
}

} // namespace

std::optional<int> history_dom_button(unsigned pointer_button)
{
    switch (pointer_button) {
    case k_back_button:
        return 3;
    case k_forward_button:
        return 4;
    default:
        return std::nullopt;
    }
}

std::int32_t to_page_coordinate(double value)
{
    // Tested first because NaN fails both range comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Both limits are exact in a double, so whatever passes the two checks fits the cast: -3.7
    // becomes -3, while 3e9 stops at 2147483647.
    if (value <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(value));
}

std::optional<std::string> render_pointer_button_script(const PointerButtonEvent& event)
{
    auto dom_button = history_dom_button(event.button);
    if (!dom_button)
        return std::nullopt;

    // The screen position is computed in double so the offset cannot overflow before clamping.
    std::int32_t x = to_page_coordinate(event.x);
    std::int32_t y = to_page_coordinate(event.y);
    std::int32_t screen_x = to_page_coordinate(static_cast<double>(x) + to_page_coordinate(event.window_x));
    std::int32_t screen_y = to_page_coordinate(static_cast<double>(y) + to_page_coordinate(event.window_y));

    std::string script(k_pointer_button_js);
    // Only numbers and fixed words go into the literal, so no value needs escaping.
    script += "({\"type\":\"";
    script += event.action == PointerAction::Press ? "mousedown" : "mouseup";
    script += "\",\"button\":" + std::to_string(*dom_button);
    script += ",\"x\":" + std::to_string(x);
    script += ",\"y\":" + std::to_string(y);
    script += ",\"screenX\":" + std::to_string(screen_x);
    script += ",\"screenY\":" + std::to_string(screen_y);
    script += ",\"detail\":" + std::to_string(event.click_count);
    script += ",\"buttons\":" + std::to_string(event.buttons);
    script += ",\"ctrlKey\":";
    script += js_bool(event.modifiers.ctrl);
    script += ",\"shiftKey\":";
    script += js_bool(event.modifiers.shift);
    script += ",\"altKey\":";
    script += js_bool(event.modifiers.alt);
    script += ",\"metaKey\":";
    script += js_bool(event.modifiers.meta);
    script += "});";
    return script;
}

} // namespace corvane::host
