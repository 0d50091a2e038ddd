/*
 * Checks the navigation menu in three layers: the table from item id to script, the handler that
 * acts on an activation, and the menu that carries the ids. The table is tested as a pure
 * function, partly at compile time. The handler runs on a shell without a display, where the loop
 * queue shows whether it posted any work. The last test builds the menu and reads its entries
 * back, so the ids there can be compared with those in the table.
 */
#include "app/navigate_menu.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/menu/menu_entry.hpp"
#include "host/menu/shell_menu.hpp"
#include "host/menu/shell_menu_item.hpp"
#include "host/menu/shell_submenu.hpp"
#include "host/shell_manager.hpp"
#include "host/web/host_webview.hpp"
#include "host/window/host_window.hpp"

#include <gtest/gtest.h>
#include <thread>

namespace corvane::app {
namespace {

// Evaluated by the compiler, so the lookup has to stay usable in constant expressions. The sizes
// count the script alone with no terminator: "window.history.back()" is 21 characters.
static_assert(navigate_script_for("nav_back")->size() == 21);
static_assert(navigate_script_for("nav_forward")->size() == 24);
static_assert(navigate_script_for("nav_reload")->size() == 24);

struct ScriptCase {
    std::string_view id;
    std::optional<std::string_view> script;
};

class NavigateScriptTest : public ::testing::TestWithParam<ScriptCase> { };

TEST_P(NavigateScriptTest, MatchesTheWholeIdExactly)
{
    EXPECT_EQ(navigate_script_for(GetParam().id), GetParam().script) << '"' << GetParam().id << '"';
}

// Near misses in case, spacing and length must find nothing. The entry with an embedded NUL passes
// its length of 9 explicitly: built from the bare literal, the view would end at the NUL and equal
// "nav_back".
INSTANTIATE_TEST_SUITE_P(Table, NavigateScriptTest,
    ::testing::Values(ScriptCase { "nav_back", "window.history.back()" },
        ScriptCase { "nav_forward", "window.history.forward()" },
        ScriptCase { "nav_reload", "window.location.reload()" }, ScriptCase { "NAV_BACK", std::nullopt },
        ScriptCase { "Nav_Forward", std::nullopt }, ScriptCase { " nav_reload", std::nullopt },
        ScriptCase { "nav_back ", std::nullopt }, ScriptCase { "nav_back\n", std::nullopt },
        ScriptCase { std::string_view("nav_back\0", 9), std::nullopt }, ScriptCase { "nav_", std::nullopt },
        ScriptCase { "nav_backward", std::nullopt }, ScriptCase { "", std::nullopt },
        ScriptCase { "window.history.back()", std::nullopt }));

// A shell with an open loop queue and no display. The test thread is not the UI thread, so a
// script the handler hands to a web view would show up as a task on the queue: these cases must
// leave it empty. Where each item takes the page is checked on the real shell (MenuTest).
class NavigateHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records a short-lived thread as the UI thread. The join makes sure this is done before a
        // test goes on.
        std::thread([] { host::record_ui_thread(); }).join();
        m_queue = std::make_shared<host::LoopQueue>();
        // The proxy feeds m_queue, which the fixture also holds, so a test can read back what the
        // shell posts.
        m_handle.emplace(std::make_shared<host::ShellManager>(nullptr, host::LoopProxy(m_queue), nullptr));
    }

    host::ShellManager& manager() { return m_handle->manager(); }

    std::shared_ptr<host::HostWindow> add_window(std::string label)
    {
        auto window = std::make_shared<host::HostWindow>(label, 1);
        EXPECT_TRUE(manager().add_window(window, label).has_value());
        return window;
    }

    // An empty `window_label` means the label of the window that holds the web view. Passing
    // another one makes the web view name a window other than its holder.
    void add_webview(
        const std::shared_ptr<host::HostWindow>& window, std::string label, std::string window_label = "")
    {
        auto webview = std::make_shared<host::HostWebView>(
            label, window_label.empty() ? window->label() : window_label, 1, host::LoopProxy(m_queue));
        // The window's own list and the manager's registry are separate, and the web view has to
        // be entered in both.
        window->add_web_view(webview);
        EXPECT_TRUE(manager().add_webview(webview, label).has_value());
    }

    // Activates `id` and counts what reached the loop.
    std::size_t posted_after(std::string id)
    {
        handle_navigate_activation(*m_handle, host::MenuActivation { std::move(id) });
        std::size_t posted = 0;
        // Empties the queue while counting, so each call starts from zero and counts only its own
        // activation.
        while (auto event = m_queue->pop()) {
            EXPECT_TRUE(std::holds_alternative<host::UiTask>(*event));
            ++posted;
        }
        return posted;
    }

    std::shared_ptr<host::LoopQueue> m_queue;
    std::optional<host::ShellHandle> m_handle;
};

TEST_F(NavigateHandlerTest, OtherIdsDoNothing)
{
    // Window and web view are both present as "main", so the id is the only thing these cases
    // vary.
    add_webview(add_window("main"), "main");
    for (const char* id : { "NAV_BACK", "nav_back ", " nav_forward", "Nav_Reload", "", "42" })
        EXPECT_EQ(posted_after(id), 0u) << '"' << id << '"';
}

TEST_F(NavigateHandlerTest, WithoutAMainWebViewNothingHappens)
{
    // The id is a valid one here, but no web view is registered as "main".
    add_webview(add_window("other"), "other");
    EXPECT_EQ(posted_after("nav_back"), 0u);
}

TEST_F(NavigateHandlerTest, MainWebViewWithoutItsWindowDoesNothing)
{
    auto window = add_window("elsewhere");
    // The web view is found as "main", yet the window label it gives, "gone", was never added to
    // the manager.
    add_webview(window, "main", "gone");
    EXPECT_EQ(posted_after("nav_reload"), 0u);
}

TEST_F(NavigateHandlerTest, WindowHoldingAnotherWebViewIsNotDriven)
{
    auto window = add_window("main");
    add_webview(window, "main");
    // Both labels resolve here. The second web view in the same window is what keeps the handler
    // from acting.
    add_webview(window, "side");
    EXPECT_EQ(posted_after("nav_forward"), 0u);
}

TEST(NavigateMenuTest, BuildsTheNavigateSubmenuInsideTheApplicationMenu)
{
    auto queue = std::make_shared<host::LoopQueue>();
    host::ShellHandle handle(std::make_shared<host::ShellManager>(nullptr, host::LoopProxy(queue), nullptr));
    auto menu = build_navigate_menu(handle);
    ASSERT_TRUE(menu.has_value()) << menu.error().message;

    // Must hold before the first entry is indexed below.
    ASSERT_EQ((*menu)->entries().size(), 1u);
    // The cast gives null for an entry of another kind, which the next check catches.
    auto navigate = std::dynamic_pointer_cast<host::ShellSubmenu>((*menu)->entries()[0]);
    ASSERT_NE(navigate, nullptr);
    EXPECT_EQ(navigate->text(), "Navigate");
    EXPECT_TRUE(navigate->is_enabled());
    EXPECT_FALSE(navigate->icon().has_value());

    std::vector<std::pair<std::string, std::string>> items;
    for (const auto& entry : navigate->entries()) {
        auto item = std::dynamic_pointer_cast<host::ShellMenuItem>(entry);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->is_enabled());
        EXPECT_FALSE(item->accelerator().has_value());
        items.emplace_back(item->id(), item->text());
    }
    // Compares order as well as content. The ids are the three that the script table accepts.
    EXPECT_EQ(items,
        (std::vector<std::pair<std::string, std::string>> {
            { "nav_back", "Back" }, { "nav_forward", "Forward" }, { "nav_reload", "Reload" } }));

    // The submenu and the menu take automatic ids, the submenu first.
    auto menu_id = std::stoull((*menu)->id());
    auto submenu_id = std::stoull(navigate->id());
    // stoull stops at the first non-digit and ignores leading zeros, so "12a" would read as 12.
    // Turning the number back into text shows that the id is a plain decimal.
    EXPECT_EQ(std::to_string(submenu_id), navigate->id());
    EXPECT_EQ(std::to_string(menu_id), (*menu)->id());
    // With a submenu id of 5 the menu must have 6: no other automatic id is taken between the two.
    EXPECT_EQ(menu_id, submenu_id + 1);
}

} // namespace
} // namespace corvane::app
