#include "bridge/core/events/event_target.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace corvane::bridge {
namespace {

using nlohmann::json;

struct ReadCase {
    const char* name;
    json value;
    EventTarget expected;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const ReadCase& test, std::ostream* out)
{
    *out << test.name;
}

class EventTargetRead : public ::testing::TestWithParam<ReadCase> { };

TEST_P(EventTargetRead, ReadsEachKindAndWritesItBack)
{
    auto read = ArgReader<EventTarget>::read(GetParam().value);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(*read, GetParam().expected);
    // Written back, only the members of its kind remain.
    json written = json::parse(to_json(*read).dump());
    // The expected output is derived from the input rather than stored in the row. For
    // app_ignores_label, {"kind":"App","label":"main"} must come back as {"kind":"App"}, since
    // that kind carries no label.
    json expected = GetParam().value;
    if (!EventTarget::is_labelled(read->kind))
        expected.erase("label");
    // Erasing a key that is absent does nothing, so rows without "extra" pass through here
    // unchanged. In webview_window the extra member goes, while the empty label stays: an empty
    // label is still a label.
    expected.erase("extra");
    EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EventTargetRead,
    ::testing::Values(ReadCase { "any", json { { "kind", "Any" } }, EventTarget::any() },
        ReadCase { "app_ignores_label", json { { "kind", "App" }, { "label", "main" } }, EventTarget::app() },
        ReadCase { "any_label", json { { "kind", "AnyLabel" }, { "label", "main" } },
            EventTarget::any_label("main") },
        ReadCase {
            "window", json { { "kind", "Window" }, { "label", "main" } }, EventTarget::window("main") },
        ReadCase {
            "webview", json { { "kind", "Webview" }, { "label", "side" } }, EventTarget::webview("side") },
        ReadCase { "webview_window", json { { "kind", "WebviewWindow" }, { "label", "" }, { "extra", 1 } },
            EventTarget::webview_window("") }),
    [](const auto& test) { return std::string(test.param.name); });

struct TargetFailureCase {
    const char* name;
    json value;
    std::string expected;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const TargetFailureCase& test, std::ostream* out)
{
    *out << test.name;
}

class EventTargetFailure : public ::testing::TestWithParam<TargetFailureCase> { };

TEST_P(EventTargetFailure, SaysWhatIsWrong)
{
    auto read = ArgReader<EventTarget>::read(GetParam().value);
    // Must stop the test here, because error() may be read only when the read failed.
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, GetParam().expected);
}

// Kinds match case-sensitively, so "window" is an unknown variant although "Window" exists. A
// label that is absent and one that is null give different messages: the first is a missing field,
// the second a wrong type.
INSTANTIATE_TEST_SUITE_P(Failures, EventTargetFailure,
    ::testing::Values(
        TargetFailureCase { "text", json("Any"), "invalid type: string \"Any\", expected an event target" },
        TargetFailureCase { "null", json(nullptr), "invalid type: null, expected an event target" },
        TargetFailureCase { "no_kind", json { { "label", "main" } }, "missing field `kind`" },
        TargetFailureCase {
            "kind_number", json { { "kind", 3 } }, "invalid type: integer `3`, expected a string" },
        TargetFailureCase { "unknown_kind", json { { "kind", "Tray" } },
            "unknown variant `Tray`, expected one of `Any`, `App`, `AnyLabel`, `Window`, `Webview`, "
            "`WebviewWindow`" },
        TargetFailureCase { "kind_case", json { { "kind", "window" }, { "label", "main" } },
            "unknown variant `window`, expected one of `Any`, `App`, `AnyLabel`, `Window`, `Webview`, "
            "`WebviewWindow`" },
        TargetFailureCase { "no_label", json { { "kind", "Window" } }, "missing field `label`" },
        TargetFailureCase { "label_null", json { { "kind", "Webview" }, { "label", nullptr } },
            "invalid type: null, expected a string" }),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace corvane::bridge
