/*
 * Pins how host window events and web view drag events become page events, by name and by exact
 * payload text. Two parameterized suites hand a table row's kind to page_event_for and compare the
 * compact JSON of the answer as a string, so member order and number spelling count as well as
 * values. The window table is also read by a plain test that counts the kinds it covers, which
 * makes it the case list and the coverage record at once.
 */
#include "bridge/core/protocol/json_text.hpp"
#include "bridge/groups/shell_page_event.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <variant>

namespace corvane::bridge {
namespace {

struct WindowCase {
    const char* name;
    host::WindowEventKind kind;
    std::string event;
    // Compact JSON, compared as text; an event without data still has the payload `null`, not an
    // empty string.
    std::string payload;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const WindowCase& test, std::ostream* out)
{
    *out << test.name;
}

class WindowPageEvent : public ::testing::TestWithParam<WindowCase> { };

TEST_P(WindowPageEvent, NamesTheEventAndWritesItsPayload)
{
    ShellPageEvent page_event = page_event_for(GetParam().kind);
    EXPECT_EQ(page_event.name, GetParam().event);
    EXPECT_EQ(compact_json(page_event.payload), GetParam().payload);
}

// FocusChanged has two rows because its flag picks the event name, ThemeChanged because its value
// picks the payload under one name.
const WindowCase k_window_cases[] = {
    { "resized", host::Resized { { 2400, 1600 } }, "shell://resize", R"({"width":2400,"height":1600})" },
    { "moved", host::Moved { { -12, 40 } }, "shell://move", R"({"x":-12,"y":40})" },
    { "close_requested", host::CloseRequested {}, "shell://close-requested", "null" },
    { "destroyed", host::Destroyed {}, "shell://destroyed", "null" },
    { "focus", host::FocusChanged { true }, "shell://focus", "null" },
    { "blur", host::FocusChanged { false }, "shell://blur", "null" },
    { "scale", host::ScaleFactorChanged { 2.0, { 2400, 1600 } }, "shell://scale-change",
        R"({"scaleFactor":2.0,"size":{"width":2400,"height":1600}})" },
    { "dark", host::ThemeChanged { context::Theme::Dark }, "shell://theme-changed", R"("dark")" },
    { "light", host::ThemeChanged { context::Theme::Light }, "shell://theme-changed", R"("light")" },
};

// The row's name becomes the last part of the test name, so gtest needs it unique in the table and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Window, WindowPageEvent, ::testing::ValuesIn(k_window_cases),
    [](const auto& test) { return std::string(test.param.name); });

// Every kind of window event the loop carries has its page event pinned above: a kind that no page
// event takes (pointer, key or wheel activity, which nothing consumes) has no case and fails here.
TEST(WindowPageEvent, EveryWindowEventKindIsOfferedToPages)
{
    // index() is the place of the held alternative in the variant, so rows of one kind collapse:
    // the nine rows give seven entries, with focus/blur and dark/light counted once each.
    std::set<std::size_t> kinds;
    for (const WindowCase& test : k_window_cases)
        kinds.insert(test.kind.index());
    EXPECT_EQ(kinds.size(), std::variant_size_v<host::WindowEventKind>);
}

struct DragCase {
    const char* name;
    host::WebviewEventKind kind;
    std::string event;
    std::string payload;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const DragCase& test, std::ostream* out)
{
    *out << test.name;
}

class DragPageEvent : public ::testing::TestWithParam<DragCase> { };

TEST_P(DragPageEvent, CarriesPathsAndAFloatingPointPosition)
{
    ShellPageEvent page_event = page_event_for(GetParam().kind);
    EXPECT_EQ(page_event.name, GetParam().event);
    EXPECT_EQ(compact_json(page_event.payload), GetParam().payload);
}

// Coordinates stay floating point, so a whole 10 is written as 10.0. DragOver has no paths to give
// and writes null for them, where an empty array would claim a drag of nothing.
INSTANTIATE_TEST_SUITE_P(Drags, DragPageEvent,
    ::testing::Values(DragCase { "enter", host::DragEnter { { "/tmp/a b.png", "/tmp/c.pdf" }, { 10, 20 } },
                          "shell://drag-enter",
                          R"({"paths":["/tmp/a b.png","/tmp/c.pdf"],"position":{"x":10.0,"y":20.0}})" },
        DragCase { "over", host::DragOver { { -3, 7.5 } }, "shell://drag-over",
            R"({"paths":null,"position":{"x":-3.0,"y":7.5}})" },
        DragCase { "drop", host::DragDrop { { "/tmp/a b.png" }, { 40, 50 } }, "shell://drag-drop",
            R"({"paths":["/tmp/a b.png"],"position":{"x":40.0,"y":50.0}})" },
        DragCase { "leave", host::DragLeave {}, "shell://drag-leave", "null" }),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace corvane::bridge
