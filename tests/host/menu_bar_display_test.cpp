/*
 * Attaches shell menus to real GTK windows on a display and inspects the widgets that result. A
 * menu model is built from items and submenus, attach_to_window() turns it into a menu bar inside
 * one window, and the menu remembers that bar by window while sharing one accelerator group among
 * all of them. Activating a GTK item reaches a process-wide hook with the item's id. The hook and
 * the recorded UI thread are shared state that outlives a test, so whatever changes them has to
 * put them back.
 */
#include "host/loop/ui_thread.hpp"
#include "host/menu/menu_activation_hook.hpp"
#include "host/menu/menu_id_counter.hpp"
#include "host/menu/shell_menu.hpp"
#include "host/menu/shell_menu_item.hpp"
#include "host/menu/shell_submenu.hpp"
#include "tests/support/display/display_test.hpp"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace corvane::host {
namespace {

// GTK hands over the list but not the widgets in it: the list is freed here, and the returned
// pointers stay good only as long as the container keeps its children.
std::vector<GtkWidget*> children_of(GtkWidget* container)
{
    std::vector<GtkWidget*> children;
    GList* list = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* node = list; node; node = node->next)
        children.push_back(GTK_WIDGET(node->data));
    g_list_free(list);
    return children;
}

std::shared_ptr<ShellMenuItem> item(std::string id, std::string text,
    MenuEntryState state = MenuEntryState::Enabled, std::optional<MenuAccelerator> accelerator = std::nullopt)
{
    return ShellMenuItem::create(std::move(id), std::move(text), state, accelerator).value();
}

// A top-level window with a vertical box already holding one child, as a shell window has
// before its web view arrives.
class MenuBarTest : public corvane::testing::DisplayTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns here, before any window is created.
        ASSERT_NO_FATAL_FAILURE(DisplayTest::SetUp());
        m_window = make_window();
    }
    // The hook goes first because a test's hook captures that test's local variables, which are
    // gone by now. GTK keeps top-level windows alive until they are destroyed, so each one a test
    // creates must be in m_windows, and one that a test destroys itself must be taken out.
    void TearDown() override
    {
        set_menu_activation_hook({});
        for (GtkWidget* window : m_windows)
            gtk_widget_destroy(window);
    }

    struct Window {
        GtkWindow* window;
        GtkBox* box;
        GtkWidget* page;
    };

    // The page is packed with expand and fill, so it claims the spare height, and a bar that
    // wrongly did the same would differ from what the tests expect. The window is recorded for
    // TearDown() but never shown.
    Window make_window()
    {
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        m_windows.push_back(window);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_container_add(GTK_CONTAINER(window), box);
        GtkWidget* page = gtk_label_new("page");
        gtk_box_pack_start(GTK_BOX(box), page, TRUE, TRUE, 0);
        return { GTK_WINDOW(window), GTK_BOX(box), page };
    }

    // One submenu with three plain items. No label holds an ampersand and no item has an
    // accelerator, so tests can also check that neither a mnemonic nor a shortcut appears unasked.
    std::shared_ptr<ShellMenu> navigate_menu()
    {
        auto navigate = ShellSubmenu::create(std::nullopt, "Navigate", MenuEntryState::Enabled,
            { item("nav_back", "Back"), item("nav_forward", "Forward"), item("nav_reload", "Reload") })
                            .value();
        return ShellMenu::create(std::nullopt, { navigate }).value();
    }

    Window m_window {};
    std::vector<GtkWidget*> m_windows;
};

// The GtkMenu a bar's top-level item opens, and the items inside it.
GtkWidget* submenu_of(GtkWidget* bar_item)
{
    return gtk_menu_item_get_submenu(GTK_MENU_ITEM(bar_item));
}

// For entries whose child is the label itself. A submenu's title holds a box instead, and its
// label has to be fetched from inside that box.
std::string item_label(GtkWidget* menu_item)
{
    return gtk_menu_item_get_label(GTK_MENU_ITEM(menu_item));
}

// The closures tie a widget to its accelerators. As in children_of(), only the list is the
// caller's to free.
std::vector<GClosure*> accel_closures_of(GtkWidget* widget)
{
    std::vector<GClosure*> closures;
    GList* list = gtk_widget_list_accel_closures(widget);
    for (GList* node = list; node; node = node->next)
        closures.push_back(static_cast<GClosure*>(node->data));
    g_list_free(list);
    return closures;
}

TEST_F(MenuBarTest, BarSitsAboveEverythingInTheBoxWithoutExpanding)
{
    auto menu = navigate_menu();
    GtkWidget* bar = menu->attach_to_window(m_window.window, m_window.box);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(GTK_IS_MENU_BAR(bar));
    EXPECT_TRUE(gtk_widget_get_visible(bar));

    auto children = children_of(GTK_WIDGET(m_window.box));
    ASSERT_EQ(children.size(), 2u);
    // The page was packed first, so the bar has to be moved ahead of it, not just added.
    EXPECT_EQ(children[0], bar);
    EXPECT_EQ(children[1], m_window.page);

    // Each starts as the opposite of what is expected, so a query that wrote nothing would fail
    // the checks below.
    gboolean expand = TRUE;
    gboolean fill = TRUE;
    guint padding = 1;
    gtk_container_child_get(
        GTK_CONTAINER(m_window.box), bar, "expand", &expand, "fill", &fill, "padding", &padding, nullptr);
    EXPECT_FALSE(expand);
    EXPECT_FALSE(fill);
    EXPECT_EQ(padding, 0u);
    EXPECT_EQ(menu->menu_bar_for(m_window.window), bar);
}

TEST_F(MenuBarTest, SecondAttachToTheSameWindowIsIgnored)
{
    auto menu = navigate_menu();
    GtkWidget* bar = menu->attach_to_window(m_window.window, m_window.box);
    ASSERT_NE(bar, nullptr);

    // The second call returns null, not the existing bar, so a caller can tell that nothing was
    // added.
    EXPECT_EQ(menu->attach_to_window(m_window.window, m_window.box), nullptr);
    EXPECT_EQ(children_of(GTK_WIDGET(m_window.box)).size(), 2u);
    EXPECT_EQ(menu->menu_bar_for(m_window.window), bar);

    // This list belongs to the window and is not freed, unlike the one in children_of(). A length
    // of 1 shows that the ignored call did not add the accelerator group again either.
    GSList* groups = gtk_accel_groups_from_object(G_OBJECT(m_window.window));
    EXPECT_EQ(g_slist_length(groups), 1u);
}

TEST_F(MenuBarTest, EachWindowGetsItsOwnBarSharingOneAcceleratorGroup)
{
    auto menu = navigate_menu();
    Window other = make_window();
    GtkWidget* first = menu->attach_to_window(m_window.window, m_window.box);
    GtkWidget* second = menu->attach_to_window(other.window, other.box);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_NE(menu->accel_group(), nullptr);
    for (GtkWindow* window : { m_window.window, other.window }) {
        GSList* groups = gtk_accel_groups_from_object(G_OBJECT(window));
        ASSERT_EQ(g_slist_length(groups), 1u);
        // The same pointer on both windows: the group belongs to the menu, not to one of its bars.
        EXPECT_EQ(groups->data, menu->accel_group());
    }
}

TEST_F(MenuBarTest, BuildsTheNavigateMenuAsGtkItems)
{
    auto menu = navigate_menu();
    GtkWidget* bar = menu->attach_to_window(m_window.window, m_window.box);
    ASSERT_NE(bar, nullptr);

    auto top = children_of(bar);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_TRUE(gtk_widget_get_visible(top[0]));
    EXPECT_TRUE(gtk_widget_get_sensitive(top[0]));
    // The submenu's title: a horizontal box (spacing 6) holding an accel label.
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(top[0]));
    ASSERT_TRUE(GTK_IS_BOX(box));
    EXPECT_EQ(gtk_orientable_get_orientation(GTK_ORIENTABLE(box)), GTK_ORIENTATION_HORIZONTAL);
    EXPECT_EQ(gtk_box_get_spacing(GTK_BOX(box)), 6);
    auto in_box = children_of(box);
    ASSERT_EQ(in_box.size(), 1u);
    ASSERT_TRUE(GTK_IS_ACCEL_LABEL(in_box[0]));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(in_box[0])), "Navigate");
    // GDK_KEY_VoidSymbol is what GTK reports for a label without a mnemonic.
    EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(in_box[0])), guint(GDK_KEY_VoidSymbol));
    EXPECT_EQ(gtk_label_get_xalign(GTK_LABEL(in_box[0])), 0.0f);
    EXPECT_TRUE(gtk_widget_get_visible(in_box[0]));

    GtkWidget* submenu = submenu_of(top[0]);
    ASSERT_TRUE(GTK_IS_MENU(submenu));
    auto items = children_of(submenu);
    ASSERT_EQ(items.size(), 3u);
    std::vector<std::string> labels;
    for (GtkWidget* entry : items) {
        labels.push_back(item_label(entry));
        EXPECT_TRUE(gtk_widget_get_visible(entry));
        EXPECT_TRUE(gtk_widget_get_sensitive(entry));
        EXPECT_EQ(submenu_of(entry), nullptr);
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(entry));
        EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(label)), guint(GDK_KEY_VoidSymbol));
        EXPECT_EQ(accel_closures_of(entry).size(), 0u);
    }
    EXPECT_EQ(labels, (std::vector<std::string> { "Back", "Forward", "Reload" }));
}

TEST_F(MenuBarTest, LabelsUseMnemonicTextAndItemsFollowTheirFields)
{
    MenuAccelerator ctrl_s { GDK_KEY_s, GDK_CONTROL_MASK };
    // The model marks a mnemonic with an ampersand and GTK with an underscore, so the text has to
    // be converted. "&File" shows File with mnemonic f. In "Fish && &Chips" the doubled ampersand
    // becomes a literal one and the single one marks the c. The underscore of "Save_As" is plain
    // text and must not turn the A into a mnemonic.
    auto file = ShellSubmenu::create("file", "&File", MenuEntryState::Disabled,
        { item("save", "Save_As", MenuEntryState::Enabled, ctrl_s),
            item("fish", "Fish && &Chips", MenuEntryState::Disabled) })
                    .value();
    auto menu = ShellMenu::create(std::nullopt, { file }).value();
    GtkWidget* bar = menu->attach_to_window(m_window.window, m_window.box);
    ASSERT_NE(bar, nullptr);

    GtkWidget* title = children_of(bar).at(0);
    EXPECT_FALSE(gtk_widget_get_sensitive(title));
    GtkWidget* title_label = children_of(gtk_bin_get_child(GTK_BIN(title))).at(0);
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(title_label)), "File");
    EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(title_label)), guint(GDK_KEY_f));

    auto items = children_of(submenu_of(title));
    ASSERT_EQ(items.size(), 2u);
    GtkLabel* save = GTK_LABEL(gtk_bin_get_child(GTK_BIN(items[0])));
    EXPECT_STREQ(gtk_label_get_text(save), "Save_As");
    EXPECT_EQ(gtk_label_get_mnemonic_keyval(save), guint(GDK_KEY_VoidSymbol));
    EXPECT_TRUE(gtk_widget_get_sensitive(items[0]));
    GtkLabel* fish = GTK_LABEL(gtk_bin_get_child(GTK_BIN(items[1])));
    EXPECT_STREQ(gtk_label_get_text(fish), "Fish & Chips");
    EXPECT_EQ(gtk_label_get_mnemonic_keyval(fish), guint(GDK_KEY_c));
    EXPECT_FALSE(gtk_widget_get_sensitive(items[1]));

    // The accelerator lives in the menu's group, bound to the item and shown next to it.
    guint entries = 0;
    GtkAccelGroupEntry* found
        = gtk_accel_group_query(menu->accel_group(), ctrl_s.key, ctrl_s.modifiers, &entries);
    // Both checks stop the test on failure because found[0] is read next. The array belongs to the
    // group and is not freed.
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(entries, 1u);
    EXPECT_TRUE(found[0].key.accel_flags & GTK_ACCEL_VISIBLE);
    // The very closure registered in the group must be the item's own, which is what lets GTK show
    // the shortcut beside its label.
    EXPECT_EQ(accel_closures_of(items[0]), (std::vector<GClosure*> { found[0].closure }));
    EXPECT_EQ(accel_closures_of(items[1]).size(), 0u);
}

TEST_F(MenuBarTest, ActivatingAnItemHandsItsIdToTheHook)
{
    std::vector<std::string> activated;
    // The lambda holds a reference to a local variable while the hook is process-wide, so it must
    // not stay installed after this test.
    set_menu_activation_hook([&activated](MenuActivation activation) { activated.push_back(activation.id); });
    auto menu = navigate_menu();
    GtkWidget* bar = menu->attach_to_window(m_window.window, m_window.box);
    ASSERT_NE(bar, nullptr);
    GtkWidget* title = children_of(bar).at(0);
    auto items = children_of(submenu_of(title));

    gtk_menu_item_activate(GTK_MENU_ITEM(title)); // a submenu's title reports nothing
    gtk_menu_item_activate(GTK_MENU_ITEM(items[2]));
    gtk_menu_item_activate(GTK_MENU_ITEM(items[0]));
    EXPECT_EQ(activated, (std::vector<std::string> { "nav_reload", "nav_back" }));

    // The handler keeps its own copy of the id: the model may be gone by the time GTK emits.
    menu.reset();
    set_menu_activation_hook({});
    gtk_menu_item_activate(GTK_MENU_ITEM(items[1])); // no hook installed: dropped
    set_menu_activation_hook([&activated](MenuActivation activation) { activated.push_back(activation.id); });
    gtk_menu_item_activate(GTK_MENU_ITEM(items[1]));
    // nav_forward appears once although its item was activated twice: the activation without a
    // hook was dropped, not kept for the next one. It also arrives after the model is gone, since
    // the window still holds the bar and its items.
    EXPECT_EQ(activated, (std::vector<std::string> { "nav_reload", "nav_back", "nav_forward" }));
}

TEST_F(MenuBarTest, WindowWithoutBoxHoldsTheBarItself)
{
    auto menu = navigate_menu();
    GtkWidget* bare = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    m_windows.push_back(bare);
    GtkWidget* bar = menu->attach_to_window(GTK_WINDOW(bare), nullptr);
    ASSERT_NE(bar, nullptr);
    // Without a box, the bar becomes the window's only child, as a GTK window has room for just
    // one.
    EXPECT_EQ(gtk_bin_get_child(GTK_BIN(bare)), bar);

    // A window whose single slot is taken cannot hold a bar: nothing is attached or remembered.
    GtkWidget* full = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    m_windows.push_back(full);
    GtkWidget* content = gtk_label_new("content");
    gtk_container_add(GTK_CONTAINER(full), content);
    EXPECT_EQ(menu->attach_to_window(GTK_WINDOW(full), nullptr), nullptr);
    EXPECT_EQ(gtk_bin_get_child(GTK_BIN(full)), content);
    EXPECT_EQ(menu->menu_bar_for(GTK_WINDOW(full)), nullptr);
    // The refused window has no accelerator group either, so a failed attach leaves no shortcuts
    // behind without a bar.
    EXPECT_EQ(gtk_accel_groups_from_object(G_OBJECT(full)), nullptr);
}

TEST_F(MenuBarTest, BarGoesAwayWithItsWindow)
{
    auto menu = navigate_menu();
    GtkWindow* window = m_window.window;
    ASSERT_NE(menu->attach_to_window(window, m_window.box), nullptr);
    gtk_widget_destroy(GTK_WIDGET(window));
    // The window is already destroyed, and TearDown() would otherwise destroy it a second time.
    m_windows.clear();
    // Only the key is compared; the destroyed window is not touched.
    EXPECT_EQ(menu->menu_bar_for(window), nullptr);
}

TEST_F(MenuBarTest, AttachingOffTheUiThreadDoesNothing)
{
    auto menu = navigate_menu();
    // Recording from a short-lived thread makes that one the UI thread, so the test's own thread
    // now counts as a wrong one. The join ensures the change is in place before the attach.
    std::thread([] { record_ui_thread(); }).join();
    EXPECT_EQ(menu->attach_to_window(m_window.window, m_window.box), nullptr);
    // Put back at once, because the recorded thread is shared with the tests that run after this
    // one.
    record_ui_thread();
    EXPECT_EQ(children_of(GTK_WIDGET(m_window.box)).size(), 1u);
}

TEST_F(MenuBarTest, EachGtkMenuTakesAnIdFromTheSharedCounter)
{
    auto menu = navigate_menu();
    // Reading the counter uses up an id too. If this call returns 10, the GtkMenu under Navigate
    // takes 11 and the next call returns 12, hence before + 2; the bar itself takes none. The
    // model is built before the reading so that ids it may use are not counted.
    std::uint64_t before = std::stoull(next_menu_id());
    ASSERT_NE(menu->attach_to_window(m_window.window, m_window.box), nullptr);
    EXPECT_EQ(next_menu_id(), std::to_string(before + 2));
}

} // namespace
} // namespace corvane::host
