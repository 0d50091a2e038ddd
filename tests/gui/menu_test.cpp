// The Navigate menu of the real shell: where the bar sits, which items it offers in which order,
// and what each does to the page. The menu is driven from the keyboard as a user would (F10 opens
// GTK's menu bar, arrows move, Return activates); the page reports what it shows to the store.
#include "tests/support/keyboard.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_store.hpp"
#include "tests/support/wait.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {
namespace {

// Both pages of the menu's little history. Each showing of a page (a load or a return from the
// page cache) is reported as "shown" with the number of loads in this tab so far, which tells a
// reload from a restored page. "n" goes on to the second page, "c" closes the page's view. The page is
// magenta to the edge, so a screenshot shows where the page ends and the menu bar begins.
constexpr const char* k_menu_page = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>menu</title>
<style>html, body { margin: 0; height: 100%; background: #ff00ff; }</style>
<script src="/report.js"></script>
<script>
(function () {
    "use strict";
    var loads = Number(sessionStorage.getItem("loads") || 0) + 1;
    sessionStorage.setItem("loads", String(loads));
    window.addEventListener("pageshow", function (event) {
        var entry = performance.getEntriesByType("navigation")[0];
        window.corvaneReport("shown", { loads: loads, restored: event.persisted, navigation: entry ? entry.type : "" });
    });
    document.addEventListener("keydown", function (event) {
        if (event.key === "n")
            location.href = "/menu/second";
        if (event.key === "c")
            window.close();
    });
})();
</script></head><body></body></html>)html";

constexpr Rgb k_page_colour { 255, 0, 255 };

// Items by their place in the menu: the number of Down presses from the bar that reach them.
enum class Item { Back = 1, Forward = 2, Reload = 3 };

class MenuTest : public ShellTest {
protected:
    void serve_pages()
    {
        StoreResponse page;
        page.body = k_menu_page;
        store().add_handler("/", [page](const StoreRequest&) { return page; });
        store().add_handler("/menu/second", [page](const StoreRequest&) { return page; });
    }

    void start()
    {
        m_shell = launch();
        ASSERT_NE(m_shell, nullptr);
        auto window = window_of(*m_shell);
        ASSERT_TRUE(window.has_value());
        m_window = *window;
    }

    // The next "shown" report; fails the test when none comes.
    std::optional<Report> next_shown()
    {
        auto report = store().wait_for_report("shown");
        if (!report)
            ADD_FAILURE() << "the page reported nothing" << output_of(*m_shell);
        return report;
    }

    // Gives the window the focus and types F10 then `keys` (keysym names), leaving the focus where
    // GTK's menu put it: the first key through the display helper, the rest as plain key events.
    void type_in_menu(const std::vector<std::string>& keys)
    {
        ASSERT_TRUE(open_menu_bar(*display(), m_window, m_shell->pid()));
        ASSERT_TRUE(type_keys(keys));
    }

    void choose(Item item, std::vector<std::string> before = {})
    {
        for (int down = 0; down < static_cast<int>(item); ++down)
            before.emplace_back("Down");
        before.emplace_back("Return");
        type_in_menu(before);
    }

    // Rows of the client area above the page at column `x`: the menu bar's height there.
    static std::optional<unsigned> rows_above_page(const Screenshot& shot, unsigned x)
    {
        for (unsigned y = 0; y < shot.height; ++y) {
            if (shot.pixel(x, y) == k_page_colour)
                return y;
        }
        return std::nullopt;
    }

    ShellProcess* m_shell = nullptr;
    XWindowId m_window = 0;
};

// A page coming back through history may be restored from the page cache, so its load count
// is not checked.
void expect_at(const std::optional<Report>& report, std::string_view path, int history_length)
{
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report_text(*report, "path"), path) << report->dump();
    EXPECT_EQ((*report)["historyLength"], history_length) << report->dump();
}

void expect_shown(const std::optional<Report>& report, std::string_view path, int loads, int history_length)
{
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report_text(*report, "path"), path) << report->dump();
    EXPECT_EQ((*report)["loads"], loads) << report->dump();
    EXPECT_EQ((*report)["historyLength"], history_length) << report->dump();
}

TEST_F(MenuTest, ItemsDriveThePageHistoryInTheirOrder)
{
    serve_pages();
    ASSERT_NO_FATAL_FAILURE(start());
    expect_shown(next_shown(), "/", 1, 1);

    // Back with nothing to go back to changes nothing: the next showing is Reload's.
    ASSERT_NO_FATAL_FAILURE(choose(Item::Back));
    ASSERT_NO_FATAL_FAILURE(choose(Item::Reload));
    auto reloaded = next_shown();
    ASSERT_TRUE(reloaded.has_value());
    expect_shown(reloaded, "/", 2, 1);
    EXPECT_EQ(report_text(*reloaded, "navigation"), "reload");

    ASSERT_TRUE(display()->press_keys(m_window, "n"));
    expect_shown(next_shown(), "/menu/second", 3, 2);

    ASSERT_NO_FATAL_FAILURE(choose(Item::Back));
    expect_at(next_shown(), "/", 2);

    ASSERT_NO_FATAL_FAILURE(choose(Item::Forward));
    expect_at(next_shown(), "/menu/second", 2);

    ASSERT_NO_FATAL_FAILURE(choose(Item::Reload));
    auto second_reload = next_shown();
    ASSERT_TRUE(second_reload.has_value());
    EXPECT_EQ(report_text(*second_reload, "path"), "/menu/second");
    EXPECT_EQ(report_text(*second_reload, "navigation"), "reload");
    EXPECT_EQ((*second_reload)["restored"], false);
}

TEST_F(MenuTest, BarHoldsOneMenuOfThreeItemsWithoutMnemonics)
{
    serve_pages();
    ASSERT_NO_FATAL_FAILURE(start());
    expect_shown(next_shown(), "/", 1, 1);
    ASSERT_TRUE(display()->press_keys(m_window, "n"));
    expect_shown(next_shown(), "/menu/second", 2, 2);

    // Four steps down wrap round three items to the first: Back.
    ASSERT_NO_FATAL_FAILURE(type_in_menu({ "Down", "Down", "Down", "Down", "Return" }));
    expect_at(next_shown(), "/", 2);

    // Right in the bar wraps round to the same, only menu, whose second item is Forward.
    ASSERT_NO_FATAL_FAILURE(choose(Item::Forward, { "Right" }));
    expect_at(next_shown(), "/menu/second", 2);

    // "b" inside the open menu would activate a "_Back" mnemonic; here it does nothing, and the two
    // steps after it lead from Back to Reload, so the next showing is the reload of the second page.
    // (The menu is not closed with Escape first: GTK closes the whole menu at the first Escape, and
    // a second one goes to the page, whose web process may hand it back unhandled only after the
    // next F10 opened the menu again, and close that.)
    ASSERT_NO_FATAL_FAILURE(type_in_menu({ "Down", "b", "Down", "Down", "Return" }));
    auto reloaded = next_shown();
    ASSERT_TRUE(reloaded.has_value());
    EXPECT_EQ(report_text(*reloaded, "path"), "/menu/second");
    EXPECT_EQ(report_text(*reloaded, "navigation"), "reload");
}

TEST_F(MenuTest, ActivationBeforeTheFirstCommitRunsAfterIt)
{
    // The store holds the first page's answer until the menu has been used, so the page cannot
    // have committed when the activation reaches the web view.
    StoreResponse page;
    page.body = k_menu_page;
    store().add_handler("/", [page](const StoreRequest&) { return page; });
    store().hold("/");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(store().wait_for_request_count("/", 1)) << output_of(*m_shell);

    ASSERT_NO_FATAL_FAILURE(choose(Item::Reload));
    store().release("/");

    // The reload runs at the commit and may cut the first page short before it shows, and WebKit
    // may then count the second load as a plain navigation rather than a reload. What is certain
    // is a second request for the page (a reload run at once, in the empty initial document, would
    // not ask for it) and the page shown afterwards, without a new history entry.
    ASSERT_TRUE(store().wait_for_request_count("/", 2)) << output_of(*m_shell);
    auto shown = store().wait_for_report([](const Report& r) { return report_text(r, "kind") == "shown"; });
    ASSERT_TRUE(shown.has_value()) << output_of(*m_shell);
    EXPECT_EQ(report_text(*shown, "path"), "/");
    EXPECT_EQ((*shown)["historyLength"], 1);
}

TEST_F(MenuTest, AfterThePageClosedItsViewTheItemsDoNothingAndTheShellRunsOn)
{
    serve_pages();
    ASSERT_NO_FATAL_FAILURE(start());
    expect_shown(next_shown(), "/", 1, 1);

    // The page's window.close() takes the web view away; the window stays, showing no page.
    ASSERT_TRUE(display()->press_keys(m_window, "c"));
    ASSERT_TRUE(wait_until(
        [&] {
            auto shot = display()->screenshot(m_window);
            return shot && shot->pixel(shot->width / 2, shot->height - 1) != k_page_colour;
        },
        k_wait_bound))
        << "the page is still shown" << output_of(*m_shell);

    // With no web view "main", every item does nothing: nothing is loaded again and the shell
    // neither crashes nor exits.
    for (Item item : { Item::Reload, Item::Back, Item::Forward, Item::Reload })
        ASSERT_NO_FATAL_FAILURE(choose(item));
    EXPECT_EQ(store().request_count("/"), 1u);
    EXPECT_TRUE(window_of(*m_shell).has_value());

    // The shell is still running: its window closes the ordinary way, and the last window closed
    // ends the process with 0 (a crash would end it otherwise).
    auto ended = close_and_wait(*m_shell);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->exited_with(0)) << output_of(*m_shell);
}

TEST_F(MenuTest, BarSitsAboveThePageAndKeepsItsHeightOnResize)
{
    serve_pages();
    ASSERT_NO_FATAL_FAILURE(start());
    expect_shown(next_shown(), "/", 1, 1);

    std::optional<unsigned> bar;
    ASSERT_TRUE(wait_until(
        [&] {
            auto shot = display()->screenshot(m_window);
            if (!shot || shot->pixel(shot->width / 2, shot->height - 1) != k_page_colour)
                return false;
            bar = rows_above_page(*shot, shot->width / 2);
            return true;
        },
        k_wait_bound))
        << "the page never showed";
    ASSERT_TRUE(bar.has_value());
    EXPECT_GT(*bar, 10u); // a bar with a line of text
    EXPECT_LT(*bar, 100u); // and nothing else above the page

    // Asked again while the size differs: GTK may still be settling a size of its own, and
    // without a window manager the last request wins.
    std::optional<unsigned> bar_after;
    std::string last_seen = "no screenshot";
    ASSERT_TRUE(wait_until(
        [&] {
            auto shot = display()->screenshot(m_window);
            if (!shot)
                return false;
            Rgb corner = shot->pixel(shot->width - 1, shot->height - 1);
            last_seen = std::to_string(shot->width) + " x " + std::to_string(shot->height) + ", corner rgb "
                + std::to_string(corner.red) + " " + std::to_string(corner.green) + " "
                + std::to_string(corner.blue);
            if (shot->width != 900 || shot->height != 500) {
                display()->resize(m_window, 900, 500);
                return false;
            }
            if (corner != k_page_colour)
                return false;
            bar_after = rows_above_page(*shot, shot->width / 2);
            return true;
        },
        k_wait_bound))
        << "the window did not take the new size; last seen " << last_seen;
    EXPECT_EQ(bar_after, bar);
}

} // namespace
} // namespace corvane::testing
