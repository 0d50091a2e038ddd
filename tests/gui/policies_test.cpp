// How the shell's web view behaves once a page is in it: navigation to other sites, new-window
// requests, the history pointer buttons, mail links and keys, driving the real shell against the
// test store's pages in tests/gui/store/policies. The same policies in a web view of the test
// process: tests/host/policies_display_test.cpp.
#include "context/support/glib_ptr.hpp"
#include "context/support/url.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/policies/pointer_button_script.hpp"
#include "host/policies/webview_policies.hpp"
#include "host/web/host_webview.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/finalisation_watch.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_store.hpp"
#include "tests/support/wait.hpp"

#include <webkit2/webkit2.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Xlib last: its macros (None, Bool, Status...) would collide with the headers above.
#include <gdk/gdkx.h>

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace corvane::testing {
namespace {

using host::PointerAction;
using host::PointerButtonEvent;

// --- the shell against the test store --------------------------------------------------------------

class PoliciesTest : public ShellTest {
protected:
    // The store root sends the shell on to `page` (a path below /policies/).
    void start_at(const std::string& page)
    {
        m_shell = launch_at(page);
        ASSERT_NE(m_shell, nullptr);
        auto window = window_of(*m_shell);
        ASSERT_TRUE(window.has_value());
        m_window = *window;
    }

    std::optional<Report> wait_for_load(std::string_view path, std::string_view search = {})
    {
        auto report = store().wait_for_report([&](const Report& r) {
            return report_text(r, "kind") == "load" && report_text(r, "path") == path
                && (search.empty() || report_text(r, "search") == search);
        });
        if (!report)
            ADD_FAILURE() << "no page load of " << path << search << output_of(*m_shell);
        return report;
    }

    // A click in the middle of the web view (the menu bar is at the top of the 1200 x 800 window).
    void click(unsigned button) { ASSERT_TRUE(display()->click(m_window, 600, 500, button)); }

    ShellProcess* m_shell = nullptr;
    XWindowId m_window = 0;
};

TEST_F(PoliciesTest, LinkToAnotherOriginLoadsInTheSameView)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/link.html"));
    ASSERT_TRUE(wait_for_load("/policies/link.html"));

    ASSERT_NO_FATAL_FAILURE(click(1));
    auto landed = wait_for_load("/policies/landed.html");
    ASSERT_TRUE(landed);
    std::string other_origin = TestStore::other_origin();
    other_origin.pop_back(); // the origin has no path
    EXPECT_EQ(report_text(*landed, "origin"), other_origin);
    // The page's history shows the same view went there, and no other window opened.
    EXPECT_EQ((*landed)["historyLength"], 2);
    EXPECT_EQ(display()->windows_of(m_shell->pid()).size(), 1u);
}

TEST_F(PoliciesTest, WindowOpenOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/open.html"));
    ASSERT_TRUE(wait_for_load("/policies/open.html"));

    ASSERT_NO_FATAL_FAILURE(click(1));
    auto opened = store().wait_for_report("open", "/policies/open.html");
    ASSERT_TRUE(opened) << output_of(*m_shell);
    EXPECT_EQ((*opened)["opened"], false);
    EXPECT_EQ(store().request_count("/policies/landed.html"), 0u);
    EXPECT_EQ(display()->windows_of(m_shell->pid()).size(), 1u);
}

TEST_F(PoliciesTest, BackButtonGoesBackUnlessThePageCancelsTheMouseup)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/history.html?step=a"));
    // The page walks a -> b -> c by itself.
    for (const char* step : { "?step=a", "?step=b", "?step=c" })
        ASSERT_TRUE(wait_for_load("/policies/history.html", step)) << step;

    // The first back click: step c cancels its mouseup, so the page stays.
    ASSERT_NO_FATAL_FAILURE(click(8));
    auto first = store().wait_for_report("mouseup", "/policies/history.html");
    ASSERT_TRUE(first) << output_of(*m_shell);
    EXPECT_EQ(report_text(*first, "step"), "c");
    EXPECT_EQ((*first)["button"], 3);
    EXPECT_EQ((*first)["cancelled"], true);
    EXPECT_EQ(report_text(*first, "target"), "surface");

    // The second one is not cancelled: back to b.
    ASSERT_NO_FATAL_FAILURE(click(8));
    auto second = store().wait_for_report("mouseup", "/policies/history.html");
    ASSERT_TRUE(second);
    EXPECT_EQ(report_text(*second, "step"), "c");
    EXPECT_EQ((*second)["cancelled"], false);
    ASSERT_TRUE(wait_for_load("/policies/history.html", "?step=b"));

    // Forward returns to c, which holds only if the cancelled click had not gone back as well.
    ASSERT_NO_FATAL_FAILURE(click(9));
    auto third = store().wait_for_report("mouseup", "/policies/history.html");
    ASSERT_TRUE(third);
    EXPECT_EQ(report_text(*third, "step"), "b");
    EXPECT_EQ((*third)["button"], 4);
    auto back_at_c = store().wait_for_report("load", "/policies/history.html");
    ASSERT_TRUE(back_at_c);
    EXPECT_EQ(report_text(*back_at_c, "search"), "?step=c");
}

// Registers, in the HOME of the shells under test, the desktop's default mail program: a recorder
// that writes each address it is started with into the file it returns.
std::filesystem::path register_mail_recorder(const std::filesystem::path& home)
{
    const std::filesystem::path record = home / "mail-program-called-with";
    const std::filesystem::path program = home / "record-mail.sh";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    std::filesystem::create_directories(home / ".local/share/applications");
    std::ofstream(home / ".local/share/applications/corvane-test-mail.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test mail\nExec=" << program.string()
        << " %u\nMimeType=x-scheme-handler/mailto;\n";
    std::filesystem::create_directories(home / ".config");
    std::ofstream(home / ".config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/mailto=corvane-test-mail.desktop\n";
    return record;
}

TEST_F(PoliciesTest, MailLinkGoesToTheDesktopsMailProgramAndThePageStays)
{
    const auto record = register_mail_recorder(home());
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/contact.html"));
    ASSERT_TRUE(wait_for_load("/policies/contact.html"));

    // The link covers the upper half of the view.
    ASSERT_TRUE(display()->click(m_window, 600, 200, 1));
    ASSERT_TRUE(wait_until([&] { return !file_text(record).empty(); }, k_wait_bound))
        << "the mail program was not started" << output_of(*m_shell);
    EXPECT_EQ(file_text(record), "mailto:orders@corvane.test?subject=Order%20123\n");

    // The contact page is still the document shown, not an error page in its place.
    ASSERT_TRUE(display()->click(m_window, 600, 600, 1));
    auto stayed = store().wait_for_report("still-here", "/policies/contact.html");
    ASSERT_TRUE(stayed) << output_of(*m_shell);
    EXPECT_EQ((*stayed)["historyLength"], 1);
    EXPECT_EQ(display()->windows_of(m_shell->pid()).size(), 1u);
}

TEST_F(PoliciesTest, FullscreenHidesTheMenuBarUntilThePageLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/fullscreen.html"));
    ASSERT_TRUE(wait_for_load("/policies/fullscreen.html"));
    auto sized = store().wait_for_report("sized", "/policies/fullscreen.html");
    ASSERT_TRUE(sized) << output_of(*m_shell);
    const int with_bar = (*sized)["innerHeight"];

    ASSERT_NO_FATAL_FAILURE(click(1));
    // The page reports its state on each resize and on each fullscreen change; which of the two
    // comes last depends on when the window is laid out again, so either may carry the final state.
    const auto state_report = [](const Report& r) {
        return report_text(r, "kind") == "resize" || report_text(r, "kind") == "fullscreen-change";
    };
    auto entered = store().wait_for_report([&](const Report& r) {
        return state_report(r) && r["fullscreen"] == true && r["innerHeight"] > with_bar;
    });
    ASSERT_TRUE(entered) << nlohmann::json(store().reports()).dump() << output_of(*m_shell);
    // The page has the whole window, as big as the window manager made it (the test's display
    // has none, so the window keeps its size): no menu bar above it.
    auto geometry = display()->geometry(m_window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ((*entered)["innerHeight"], geometry->height) << entered->dump();
    EXPECT_GT((*entered)["innerHeight"], with_bar);

    ASSERT_NO_FATAL_FAILURE(click(1));
    auto left = store().wait_for_report([&](const Report& r) {
        return state_report(r) && r["fullscreen"] == false && r["innerHeight"] == with_bar;
    });
    ASSERT_TRUE(left) << nlohmann::json(store().reports()).dump() << output_of(*m_shell);
}

TEST_F(PoliciesTest, ZoomKeysReachThePageAsKeys)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/keys.html"));
    ASSERT_TRUE(wait_for_load("/policies/keys.html"));

    for (auto [combination, key] :
        { std::pair { "ctrl+plus", "+" }, { "ctrl+minus", "-" }, { "ctrl+0", "0" } }) {
        SCOPED_TRACE(combination);
        ASSERT_TRUE(display()->press_keys(m_window, combination));
        auto report = store().wait_for_report("key", "/policies/keys.html");
        ASSERT_TRUE(report) << output_of(*m_shell);
        EXPECT_EQ(report_text(*report, "key"), key);
        EXPECT_EQ((*report)["ctrlKey"], true);
        EXPECT_EQ((*report)["zoom"], 1); // nothing zoomed the page in between
    }
}

} // namespace
} // namespace corvane::testing
