#include "bridge/groups/shell_page_event.hpp"
#include "bridge/protocol/json_text.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace corvane::bridge {
namespace {

struct WindowCase {
    const char* name;
    host::WindowEventKind kind;
    std::string event;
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
    auto page_event = page_event_for(GetParam().kind);
    ASSERT_TRUE(page_event);
    EXPECT_EQ(page_event->name, GetParam().event);
    EXPECT_EQ(compact_json(page_event->payload), GetParam().payload);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowPageEvent,
    ::testing::Values(WindowCase { "resized", host::Resized { { 2400, 1600 } }, "shell://resize",
                          R"({"width":2400,"height":1600})" },
        WindowCase { "moved", host::Moved { { -12, 40 } }, "shell://move", R"({"x":-12,"y":40})" },
        WindowCase { "close_requested", host::CloseRequested {}, "shell://close-requested", "null" },
        WindowCase { "destroyed", host::Destroyed {}, "shell://destroyed", "null" },
        WindowCase { "focus", host::FocusChanged { true }, "shell://focus", "null" },
        WindowCase { "blur", host::FocusChanged { false }, "shell://blur", "null" },
        WindowCase { "scale", host::ScaleFactorChanged { 2.0, { 2400, 1600 } }, "shell://scale-change",
            R"({"scaleFactor":2.0,"size":{"width":2400,"height":1600}})" },
        WindowCase { "dark", host::ThemeChanged { context::Theme::Dark }, "shell://theme-changed", R"("dark")" },
        WindowCase {
            "light", host::ThemeChanged { context::Theme::Light }, "shell://theme-changed", R"("light")" }),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WindowPageEvent, InputActivityIsNotAPageEvent)
{
    EXPECT_FALSE(page_event_for(host::WindowEventKind { host::InputActivity { "key-pressed" } }));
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
