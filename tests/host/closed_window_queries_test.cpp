/*
 * Asks the host's functions about a window record and a web view record that have no GTK object
 * behind them, and checks which refusal comes back. The fixture records the UI thread and holds
 * the bare window. error_of flattens a result to a string whatever its value type, so that queries
 * returning sizes, flags or monitors can be compared with one expected text.
 */
#include "host/loop/ui_thread.hpp"
#include "host/menu/menu_popup.hpp"
#include "host/menu/shell_menu.hpp"
#include "host/menu/shell_submenu.hpp"
#include "host/menu/window_menu_bar.hpp"
#include "host/web/host_webview.hpp"
#include "host/web/webview_queries.hpp"
#include "host/window/host_window.hpp"
#include "host/window/window_queries.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::host {
namespace {

// A success becomes "answered", so a query that wrongly succeeds shows that word in the failed
// comparison.
template <typename T> std::string error_of(const Result<T>& result)
{
    return result ? std::string("answered") : result.error().message;
}

// A record whose native window is gone (closed, or never built) is still held by pages' commands:
// every question about it answers the page's error instead of reaching into GTK.
class ClosedWindowQueries : public ::testing::Test {
protected:
    // Makes the test's own thread the recorded UI thread, so that a refusal comes from the missing
    // window and not from a call on the wrong thread.
    void SetUp() override { record_ui_thread(); }

    HostWindow m_window { "main", 1 };
};

TEST_F(ClosedWindowQueries, EveryWindowQueryAnswersTheWindowIsGone)
{
    // The queries all run while the array is built, before the first check. The name beside each
    // error is printed on a mismatch and tells which query failed.
    const std::pair<const char*, std::string> answers[] = {
        { "require_native_window", error_of(require_native_window(m_window)) },
        { "title", error_of(window_title(m_window)) },
        { "scale_factor", error_of(window_scale_factor(m_window)) },
        { "inner_size", error_of(window_inner_size(m_window)) },
        { "outer_size", error_of(window_outer_size(m_window)) },
        { "inner_position", error_of(window_inner_position(m_window)) },
        { "outer_position", error_of(window_outer_position(m_window)) },
        { "flags", error_of(window_flags(m_window)) },
        { "theme", error_of(window_theme(m_window, context::Theme::Dark)) },
        { "available_monitors", error_of(available_monitors(m_window)) },
        { "current_monitor", error_of(current_monitor(m_window)) },
        { "primary_monitor", error_of(primary_monitor(m_window)) },
        { "monitor_from_point", error_of(monitor_from_point(m_window, 0, 0)) },
        { "cursor_position", error_of(cursor_position(m_window)) },
        { "toggle_maximize", error_of(toggle_maximize(m_window, true)) },
    };
    for (const auto& [query, error] : answers)
        EXPECT_EQ(error, k_window_gone) << query;
}

TEST_F(ClosedWindowQueries, MenusNeitherPopUpNorBecomeItsBar)
{
    auto menu = ShellMenu::create(std::nullopt, {}).value();
    auto submenu = ShellSubmenu::create(std::nullopt, "More", MenuEntryState::Enabled, {}).value();
    EXPECT_EQ(error_of(popup_menu(m_window, *menu, std::nullopt)), "runtime error: window not found");
    EXPECT_EQ(error_of(popup_menu(m_window, *submenu, PopupPoint { 4, 4, true })),
        "runtime error: window not found");
    // This call has no error text to give: null is its refusal, and the menu must not count as the
    // window's bar afterwards.
    EXPECT_EQ(show_as_menu_bar(m_window, menu), nullptr);
    EXPECT_FALSE(shows_menu_bar_of(m_window, *menu));
}

TEST_F(ClosedWindowQueries, AWebViewWithoutItsWidgetAnswersItIsGone)
{
    HostWebView webview("main", "main", 1, LoopProxy {});
    EXPECT_EQ(error_of(webview_position(webview)), "webview not found");
    EXPECT_EQ(error_of(webview_size(webview)), "webview not found");
}

} // namespace
} // namespace corvane::host
