// Menus that the store's page builds with the menu group, on the real shell: set as the window's
// bar in place of Navigate and handed back, used from the keyboard as a customer would (F10 opens
// GTK's menu bar, arrows move, Return activates), shown as a context menu at the pointer, each
// activation arriving at the page over the item's channel with its number, and the end message of a
// channel the shell drops.
#include "tests/support/keyboard.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_store.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

// On its first load the page builds a bar with one submenu "Page" of a plain item and a check
// item, each with a channel, sets it as the window's menu and reports "bar" with the menu it
// replaced. Every channel message is reported as "activated" (the check item's state with it).
// "r" puts the previous menu back ("restored"); a right click shows the bar's submenu as a
// context menu at the pointer. Each showing of the page is reported as "shown".
constexpr const char* k_page = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>page menu</title>
<script src="/report.js"></script>
<script>
(async function () {
    "use strict";
    const internals = window.__SHELL_INTERNALS__;
    const invoke = internals.invoke;
    const loads = Number(sessionStorage.getItem("loads") || 0) + 1;
    sessionStorage.setItem("loads", String(loads));
    window.corvaneReport("shown", { loads: loads });
    if (loads > 1)
        return;

    let check = null;
    const channel = () => "__CHANNEL__:" + internals.transformCallback(async (message) => {
        const checked = check === null ? null : await invoke("plugin:menu|is_checked", { rid: check[0] });
        window.corvaneReport("activated", { message: message, checked: checked });
    }, false);
    const [bar] = await invoke("plugin:menu|new", { kind: "Menu", options: { items: [
        { text: "Page", items: [
            { id: "page-hello", text: "Hello", handler: channel() },
            { id: "page-check", text: "Subscribe", checked: false, handler: channel() },
        ] },
    ] } });
    const page = await invoke("plugin:menu|get", { rid: bar, kind: "Menu", id: "page-hello" });
    check = await invoke("plugin:menu|get", { rid: bar, kind: "Menu", id: "page-check" });
    const submenu = (await invoke("plugin:menu|items", { rid: bar, kind: "Menu" }))[0];
    const previous = await invoke("plugin:menu|set_as_window_menu", { rid: bar });
    window.corvaneReport("bar", { previous: previous, hello: page });

    document.addEventListener("keydown", async (event) => {
        if (event.key !== "r")
            return;
        const replaced = await invoke("plugin:menu|set_as_window_menu", { rid: previous[0] });
        window.corvaneReport("restored", { replaced: replaced });
    });
    document.addEventListener("contextmenu", async (event) => {
        event.preventDefault();
        await invoke("plugin:menu|popup", { rid: submenu[0], kind: "Submenu",
            at: { Logical: { x: event.clientX, y: event.clientY } } });
        window.corvaneReport("popup", {});
    });
})();
</script></head><body style="margin: 0; height: 100vh"></body></html>)html";

class PageMenuTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StoreResponse page;
        page.body = k_page;
        store().add_handler("/", [page](const StoreRequest&) { return page; });
        m_shell = launch();
        ASSERT_NE(m_shell, nullptr);
        auto window = window_of(*m_shell);
        ASSERT_TRUE(window.has_value());
        m_window = *window;
        m_bar = next("bar");
        ASSERT_TRUE(m_bar.has_value());
    }

    std::optional<Report> next(std::string_view kind)
    {
        auto report = store().wait_for_report(kind);
        if (!report)
            ADD_FAILURE() << "the page reported no " << kind << output_of(*m_shell);
        return report;
    }

    // F10 opens the window's bar; the keys then go to the open menu.
    void in_bar(const std::vector<std::string>& keys)
    {
        ASSERT_TRUE(open_menu_bar(*display(), m_window, m_shell->pid()));
        ASSERT_TRUE(type_keys(keys));
    }

    ShellProcess* m_shell = nullptr;
    XWindowId m_window = 0;
    std::optional<Report> m_bar;
};

TEST_F(PageMenuTest, TheBarReplacesNavigateAndSendsEachActivationOverItsChannelInOrder)
{
    // What the bar replaced is the Navigate menu, handed back as a new menu reference.
    const auto& previous = (*m_bar)["previous"];
    ASSERT_TRUE(previous.is_array() && previous.size() == 2) << m_bar->dump();
    EXPECT_TRUE(previous[0].is_number_unsigned());
    EXPECT_EQ((*m_bar)["hello"][1], "page-hello");
    EXPECT_EQ((*m_bar)["hello"][2], "MenuItem");

    // Down opens "Page" on its first item: Hello.
    ASSERT_NO_FATAL_FAILURE(in_bar({ "Down", "Return" }));
    auto first = next("activated");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ((*first)["message"]["message"], "page-hello") << first->dump();
    EXPECT_EQ((*first)["message"]["index"], 0) << first->dump();

    ASSERT_NO_FATAL_FAILURE(in_bar({ "Down", "Return" }));
    auto second = next("activated");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ((*second)["message"]["message"], "page-hello");
    EXPECT_EQ((*second)["message"]["index"], 1);

    // The check item has a channel of its own, counting from 0, and GTK's toggle is the item's state.
    ASSERT_NO_FATAL_FAILURE(in_bar({ "Down", "Down", "Return" }));
    auto checked = next("activated");
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ((*checked)["message"]["message"], "page-check");
    EXPECT_EQ((*checked)["message"]["index"], 0);
    EXPECT_EQ((*checked)["checked"], true);
}

TEST_F(PageMenuTest, SettingThePreviousMenuAgainRestoresNavigate)
{
    ASSERT_TRUE(display()->press_keys(m_window, "r"));
    auto restored = next("restored");
    ASSERT_TRUE(restored.has_value());
    // What the page's bar was replaced by: its own menu again, under a new reference.
    const auto& replaced = (*restored)["replaced"];
    ASSERT_TRUE(replaced.is_array() && replaced.size() == 2) << restored->dump();
    EXPECT_NE(replaced[0], (*m_bar)["previous"][0]);

    // Navigate's third item, Reload, loads the page again.
    ASSERT_NO_FATAL_FAILURE(in_bar({ "Down", "Down", "Down", "Return" }));
    auto shown = store().wait_for_report(
        [](const Report& r) { return report_text(r, "kind") == "shown" && r["loads"] == 2; });
    EXPECT_TRUE(shown.has_value()) << "Reload of the restored Navigate menu did not reload the page"
                                   << output_of(*m_shell);
}

TEST_F(PageMenuTest, AContextMenuShowsAtThePointerAndActivatesLikeTheBar)
{
    ASSERT_TRUE(display()->click(m_window, 200, 200, 3));
    ASSERT_TRUE(next("popup").has_value());
    ASSERT_TRUE(type_keys({ "Down", "Return" }));
    auto activated = next("activated");
    ASSERT_TRUE(activated.has_value());
    EXPECT_EQ((*activated)["message"]["message"], "page-hello");
    EXPECT_EQ((*activated)["message"]["index"], 0);
}

class ChannelEndTest : public ShellTest { };

TEST_F(ChannelEndTest, ADroppedChannelHearsItsEnd)
{
    ShellProcess* shell = launch_at("/menus/channel-ends.html");
    ASSERT_NE(shell, nullptr);
    auto report = report_from(*shell, "channel-ends");
    ASSERT_TRUE(report.has_value());
    const nlohmann::json end = { { "end", true }, { "index", 0 } };
    // The item whose resource was closed, and the channel a new item of the same id replaced.
    EXPECT_EQ((*report)["received"]["closed"], nlohmann::json::array({ end })) << report->dump();
    EXPECT_EQ((*report)["received"]["replaced"], nlohmann::json::array({ end })) << report->dump();
    // The replacement is still open.
    EXPECT_EQ((*report)["received"]["replacement"], nlohmann::json::array()) << report->dump();
}

} // namespace
} // namespace corvane::testing
