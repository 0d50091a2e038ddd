#include "bridge/core/events/event_audience.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane::bridge {
namespace {

// Every kind of listener target, for the window "main" and for another label.
const std::vector<std::pair<std::string, EventTarget>> k_listeners {
    { "Any", EventTarget::any() },
    { "App", EventTarget::app() },
    { "AnyLabel main", EventTarget::any_label("main") },
    { "Window main", EventTarget::window("main") },
    { "Webview main", EventTarget::webview("main") },
    { "WebviewWindow main", EventTarget::webview_window("main") },
    { "AnyLabel other", EventTarget::any_label("other") },
    { "Window other", EventTarget::window("other") },
    { "Webview other", EventTarget::webview("other") },
    { "WebviewWindow other", EventTarget::webview_window("other") },
};

struct MatchCase {
    const char* name;
    EventAudience audience;
    // Names as spelled in `k_listeners`; a name that is not in that table can't be collected, so
    // its row would fail.
    std::set<std::string> reached;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const MatchCase& test, std::ostream* out)
{
    *out << test.name;
}

class EventAudienceMatching : public ::testing::TestWithParam<MatchCase> { };

TEST_P(EventAudienceMatching, ReachesExactlyTheListenersOfItsRow)
{
    std::set<std::string> reached;
    for (const auto& [name, target] : k_listeners) {
        if (GetParam().audience.reaches(target))
            reached.insert(name);
    }
    EXPECT_EQ(reached, GetParam().reached);
}

// Derived from `k_listeners`, so a listener added there is expected by the "emit_any" row without
// further edits. It has to stay below that table, because objects at namespace scope in one file
// are initialised in the order they are defined.
const std::set<std::string> k_everyone = [] {
    std::set<std::string> names;
    for (const auto& listener : k_listeners)
        names.insert(listener.first);
    return names;
}();

// In the "window" row, "Window main" matches by kind and label, "AnyLabel main" by label and "Any"
// without a label, while "WebviewWindow main" stays out although it has the same label.
INSTANTIATE_TEST_SUITE_P(Table, EventAudienceMatching,
    ::testing::Values(MatchCase { "emit_any", EventAudience::of(EventTarget::any()), k_everyone },
        MatchCase { "app", EventAudience::of(EventTarget::app()), { "Any", "App" } },
        MatchCase { "any_label", EventAudience::of(EventTarget::any_label("main")),
            { "Any", "AnyLabel main", "Window main", "Webview main", "WebviewWindow main" } },
        MatchCase { "window", EventAudience::of(EventTarget::window("main")),
            { "Any", "AnyLabel main", "Window main" } },
        MatchCase { "webview", EventAudience::of(EventTarget::webview("main")),
            { "Any", "AnyLabel main", "Webview main" } },
        MatchCase { "webview_window", EventAudience::of(EventTarget::webview_window("main")),
            { "Any", "AnyLabel main", "WebviewWindow main" } },
        // The shell's window events: not the label's AnyLabel or Webview listeners, nor App.
        MatchCase { "shell_window_events", EventAudience::window("main"),
            { "Any", "Window main", "WebviewWindow main" } }),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace corvane::bridge
