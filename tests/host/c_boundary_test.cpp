/*
 * Checks that C++ exceptions stop before they unwind into GLib's C frames, both through the
 * guarded wrapper for callbacks and through guard_c_boundary called directly. The callbacks count
 * their runs in one shared counter, so a test that uses them resets it first. Each test creates
 * its ExpectedLog before anything throws and then compares the captured criticals with the number
 * of exceptions.
 */
#include "host/loop/c_boundary.hpp"
#include "tests/support/log_guard.hpp"

#include <gio/gio.h>

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace corvane::host {
namespace {

int handled = 0;

void activate_and_throw(GSimpleAction*, GVariant*, gpointer)
{
    ++handled;
    throw std::runtime_error("the handler failed");
}

gboolean source_throwing_an_int(gpointer)
{
    ++handled;
    // An int carries no message text, so the report can only say "unknown type".
    throw 42;
}

gboolean source_keeping_on(gpointer)
{
    ++handled;
    return G_SOURCE_CONTINUE;
}

TEST(CBoundary, AnExceptionFromASignalHandlerStopsThereAndIsReportedByName)
{
    testing::ExpectedLog log(G_LOG_LEVEL_CRITICAL);
    handled = 0;
    GSimpleAction* action = g_simple_action_new("probe", nullptr);
    g_signal_connect(action, "activate", G_CALLBACK(guarded<activate_and_throw>), nullptr);
    // Unguarded, the exception would unwind through g_signal_emit and end the process.
    g_action_activate(G_ACTION(action), nullptr);
    // The second activation proves that the handler stays connected after throwing, hence two runs
    // and two messages.
    g_action_activate(G_ACTION(action), nullptr);
    g_object_unref(action);

    EXPECT_EQ(handled, 2);
    ASSERT_EQ(log.messages().size(), 2u);
    EXPECT_NE(log.messages()[0].find("activate_and_throw"), std::string::npos) << log.messages()[0];
    EXPECT_NE(log.messages()[0].find("the handler failed"), std::string::npos) << log.messages()[0];
}

TEST(CBoundary, ASourceThatThrowsIsRemovedAndOneThatReturnsKeepsItsAnswer)
{
    testing::ExpectedLog log(G_LOG_LEVEL_CRITICAL);
    handled = 0;
    // A context of its own keeps sources attached to the default context out of these iterations.
    GMainContext* main_context = g_main_context_new();
    auto attach = [&](GSourceFunc callback) {
        GSource* source = g_idle_source_new();
        g_source_set_callback(source, callback, nullptr, nullptr);
        g_source_attach(source, main_context);
        // The creation reference is kept, so the source can still be queried after the context has
        // dropped it.
        return source;
    };
    GSource* throwing = attach(guarded<source_throwing_an_int>);
    GSource* continuing = attach(guarded<source_keeping_on>);
    for (int step = 0; step < 3; ++step)
        g_main_context_iteration(main_context, FALSE);

    // The throwing source ran once and answered G_SOURCE_REMOVE; the other is still attached.
    EXPECT_TRUE(g_source_is_destroyed(throwing));
    EXPECT_FALSE(g_source_is_destroyed(continuing));
    // Idle sources of equal priority run in the same iteration, so three rounds normally give 1 +
    // 3 = 4 runs; the bound also accepts 3.
    EXPECT_GE(handled, 3);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("unknown type"), std::string::npos) << log.messages()[0];
    g_source_destroy(continuing);
    g_source_unref(throwing);
    g_source_unref(continuing);
    g_main_context_unref(main_context);
}

TEST(CBoundary, TheGuardAnswersTheBodysValueOrTheFallback)
{
    testing::ExpectedLog log(G_LOG_LEVEL_CRITICAL);
    EXPECT_EQ(guard_c_boundary("value", -1, [] { return 7; }), 7);
    EXPECT_EQ(guard_c_boundary("fallback", -1, []() -> int { throw std::logic_error("no"); }), -1);
    bool ran = false;
    guard_c_boundary("void", [&] { ran = true; });
    EXPECT_TRUE(ran);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0], "fallback: an exception escaped: no");
}

} // namespace
} // namespace corvane::host
