#include "bridge/groups/menu_group.hpp"
#include "group_call.hpp"
#include "host/loop/ui_tasks.hpp"
#include "shell_without_display.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

using nlohmann::json;

// The menu group without a display: its work reaches the UI thread through the loop's queue, which
// call_group runs here as the loop would. Menu objects need GTK only once they are shown.
class MenuGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_handle = shell_without_display(host::LoopProxy(m_queue));
        ASSERT_TRUE(m_handle);
        ASSERT_TRUE(m_menus->initialize(*m_handle, nullptr));
    }

    // The menus the pages held are released on the UI thread, through the loop: the test, which
    // plays the loop, runs those releases too.
    void TearDown() override
    {
        m_menus.reset();
        m_tables.reset();
        while (auto event = m_queue->pop()) {
            if (auto* task = std::get_if<host::UiTask>(&*event))
                task->run();
        }
    }

    json call(const std::string& command, json args)
    {
        auto answer = testing::call_group(*m_menus, command, std::move(args), "main", "main", m_queue);
        if (!answer)
            return "no answer";
        if (answer->text.starts_with("error: "))
            return json { { "error", json::parse(answer->text.substr(7)) } };
        return json::parse(answer->text);
    }

    // The children of the menu or submenu `reference` ([rid, id, ...]) as [id, kind, text] each.
    json children(const json& reference, const std::string& kind)
    {
        json listed = call("items", { { "rid", reference[0] }, { "kind", kind } });
        json described = json::array();
        for (const json& item : listed) {
            json text = call("text", { { "rid", item[0] }, { "kind", item[2] } });
            described.push_back({ item[1], item[2], text });
        }
        return described;
    }

    std::shared_ptr<host::LoopQueue> m_queue = std::make_shared<host::LoopQueue>();
    std::optional<host::ShellHandle> m_handle;
    std::shared_ptr<ResourceTables> m_tables = std::make_shared<ResourceTables>();
    std::optional<MenuGroup> m_menus { std::in_place, m_tables, std::make_shared<ChannelDataQueue>() };
};

// One entry of each kind, built by `new` and inline in a menu's items, reads back the same.
struct EntryCase {
    const char* name;
    const char* kind;
    json options; // for `new`; inline, the same object is an item of the list
    json expected; // [id, kind, text]
};

void PrintTo(const EntryCase& entry_case, std::ostream* out)
{
    *out << entry_case.name;
}

class MenuEntries : public MenuGroupTest, public ::testing::WithParamInterface<EntryCase> { };

TEST_P(MenuEntries, BuildTheSameEntryByNewAndInline)
{
    const EntryCase& entry = GetParam();
    json made = call("new", { { "kind", entry.kind }, { "options", entry.options } });
    ASSERT_TRUE(made.is_array()) << made.dump();
    EXPECT_EQ(call("text", { { "rid", made[0] }, { "kind", entry.kind } }), entry.expected[2]);
    if (entry.expected[0].is_string()) {
        EXPECT_EQ(made[1], entry.expected[0]);
    }

    json menu = call("new", { { "kind", "Menu" }, { "options", { { "items", { entry.options } } } } });
    ASSERT_TRUE(menu.is_array()) << menu.dump();
    json listed = children(menu, "Menu");
    ASSERT_EQ(listed.size(), 1u) << listed.dump();
    if (!entry.expected[0].is_string())
        listed[0][0] = nullptr; // a generated id
    EXPECT_EQ(listed[0], entry.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MenuEntries,
    ::testing::Values(EntryCase { "Plain", "MenuItem", { { "id", "plain" }, { "text", "Plain" } },
                          { "plain", "MenuItem", "Plain" } },
        EntryCase { "Check", "Check", { { "id", "gift" }, { "text", "Gift wrap" }, { "checked", true } },
            { "gift", "Check", "Gift wrap" } },
        EntryCase { "Icon", "Icon",
            { { "id", "pic" }, { "text", "Picture" },
                { "icon", { { "rgba", { 1, 2, 3, 4 } }, { "width", 1 }, { "height", 1 } } } },
            { "pic", "Icon", "Picture" } },
        EntryCase { "Submenu", "Submenu",
            { { "id", "more" }, { "text", "More" }, { "items", json::array({ { { "text", "inner" } } }) } },
            { "more", "Submenu", "More" } },
        EntryCase { "PredefinedWithItsOwnText", "Predefined", { { "item", "SelectAll" } },
            { nullptr, "Predefined", "Select All" } },
        EntryCase { "PredefinedWithTheGivenText", "Predefined", { { "item", "Copy" }, { "text", "Copy it" } },
            { nullptr, "Predefined", "Copy it" } }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(MenuGroupTest, ASubmenuHoldsItsChildrenAndOtherKindsPassTheirItemsOver)
{
    json submenu = call("new",
        { { "kind", "Submenu" },
            { "options", { { "text", "More" }, { "items", { { { "id", "a" }, { "text", "A" } } } } } } });
    EXPECT_EQ(children(submenu, "Submenu"), json::array({ { "a", "MenuItem", "A" } }));

    // An item that names no registry entry fails only where items are built.
    const json missing = json::array({ json::array({ 999, "MenuItem" }) });
    EXPECT_EQ(
        call("new", { { "kind", "Submenu" }, { "options", { { "text", "S" }, { "items", missing } } } }),
        json({ { "error", "The resource id 999 is invalid." } }));
    EXPECT_TRUE(
        call("new", { { "kind", "MenuItem" }, { "options", { { "text", "P" }, { "items", missing } } } })
            .is_array());
}

TEST_F(MenuGroupTest, TheFirstFailingPartOfADescriptionGivesTheError)
{
    // The icon is read before the accelerator, whatever the kind.
    json bad_both = call("new",
        { { "kind", "Check" },
            { "options", { { "text", "x" }, { "icon", 12 }, { "accelerator", "Nonsense+Key+Here" } } } });
    EXPECT_EQ(bad_both, json({ { "error", "The resource id 12 is invalid." } }));

    json predefined = call("new", { { "kind", "Predefined" }, { "options", json::object() } });
    EXPECT_EQ(
        predefined, json({ { "error", "invalid args `options` for command `new`: missing field `item`" } }));
}

TEST_F(MenuGroupTest, TheDefaultMenuIsTheUsualMenusOfPredefinedItems)
{
    json menu = call("create_default", json::object());
    ASSERT_TRUE(menu.is_array()) << menu.dump();
    json submenus = children(menu, "Menu");
    ASSERT_EQ(submenus.size(), 5u) << submenus.dump();
    std::vector<std::string> texts;
    for (const json& submenu : submenus)
        texts.push_back(submenu[2]);
    EXPECT_EQ(texts, (std::vector<std::string> { "File", "Edit", "View", "Window", "Help" }));

    json listed = call("items",
        { { "rid", call("get", { { "rid", menu[0] }, { "kind", "Menu" }, { "id", submenus[1][0] } })[0] },
            { "kind", "Submenu" } });
    std::vector<std::string> edit;
    for (const json& item : listed)
        edit.push_back(call("text", { { "rid", item[0] }, { "kind", item[2] } }));
    EXPECT_EQ(
        edit, (std::vector<std::string> { "Undo", "Redo", "", "Cut", "Copy", "Paste", "", "Select All" }));
}

TEST_F(MenuGroupTest, ItemsAreInsertedWhereTheCommandSays)
{
    json menu = call("new",
        { { "kind", "Menu" }, { "options", { { "items", { { { "id", "b" }, { "text", "B" } } } } } } });
    const json container = { { "rid", menu[0] }, { "kind", "Menu" } };
    json append = container, prepend = container, insert = container;
    append["items"] = { { { "id", "c" }, { "text", "C" } } };
    prepend["items"] = { { { "id", "a" }, { "text", "A" } } };
    insert["items"] = { { { "id", "b2" }, { "text", "B2" } } };
    insert["position"] = 2;
    ASSERT_EQ(call("append", append), nullptr);
    ASSERT_EQ(call("prepend", prepend), nullptr);
    ASSERT_EQ(call("insert", insert), nullptr);
    std::vector<std::string> ids;
    for (const json& item : children(menu, "Menu"))
        ids.push_back(item[0]);
    EXPECT_EQ(ids, (std::vector<std::string> { "a", "b", "b2", "c" }));
}

TEST(MenuGroupWithoutItsShell, AnswersWithTheRuntimeErrors)
{
    MenuGroup uninitialised(std::make_shared<ResourceTables>(), std::make_shared<ChannelDataQueue>());
    auto answer = testing::call_group(uninitialised, "items", json::object());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, "error: \"runtime error: the menu group is not initialised\"");

    auto queue = std::make_shared<host::LoopQueue>();
    auto handle = shell_without_display(host::LoopProxy(queue));
    ASSERT_TRUE(handle);
    MenuGroup closed(std::make_shared<ResourceTables>(), std::make_shared<ChannelDataQueue>());
    ASSERT_TRUE(closed.initialize(*handle, nullptr));
    queue->close();
    answer = testing::call_group(closed, "items", json::object());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, "error: \"" + std::string(host::ui::k_loop_closed) + "\"");
}

} // namespace
} // namespace corvane::bridge
