#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane::host {

enum class PointerAction { Press, Release };

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false; // the Super key
};

// One press or release of a pointer button over a web view, as the page script needs it.
struct PointerButtonEvent {
    PointerAction action = PointerAction::Press;
    unsigned button = 0; // pointer button number as GDK counts them: 8 is back, 9 is forward
    double x = 0; // pointer position in the web view
    double y = 0;
    double window_x = 0; // screen position of the window the pointer position is relative to
    double window_y = 0;
    int click_count = 1;
    unsigned buttons = 0; // DOM mask of the buttons held once the event has happened
    KeyModifiers modifiers;
};

// The DOM button of a history button: 3 (back) for pointer button 8, 4 (forward) for 9.
std::optional<int> history_dom_button(unsigned pointer_button);

// A pointer coordinate as the page gets it: rounded toward zero and clamped to the signed 32-bit
// range; NaN becomes 0.
std::int32_t to_page_coordinate(double value);

// The page script for a press ("mousedown") or release ("mouseup") of a history button: it
// dispatches the mouse event at the element under the pointer, and an uncancelled mouseup goes
// back (DOM button 3) or forward (4) in the history. Absent for every other button.
std::optional<std::string> render_pointer_button_script(const PointerButtonEvent& event);

} // namespace corvane::host
