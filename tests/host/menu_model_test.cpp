/*
 * Checks the menu model as plain objects: entries keep their order and identity, and create() and
 * append() return an error for an unusable accelerator, a missing entry or a submenu that would
 * end up inside itself. The item and submenu helpers unwrap results that are expected to succeed;
 * tests of refusals look at the result itself.
 */
#include "host/menu/shell_menu.hpp"
#include "host/menu/shell_menu_item.hpp"
#include "host/menu/shell_submenu.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// Uses EXPECT_ because ASSERT_ works only in functions returning void; a failed creation is
// recorded and gives null.
std::shared_ptr<ShellMenuItem> item(std::string id, std::string text,
    MenuEntryState state = MenuEntryState::Enabled, std::optional<MenuAccelerator> accelerator = std::nullopt)
{
    auto created = ShellMenuItem::create(std::move(id), std::move(text), state, accelerator);
    EXPECT_TRUE(created.has_value());
    return created.has_value() ? *created : nullptr;
}

std::shared_ptr<ShellSubmenu> submenu(std::string id, MenuEntryList entries = {})
{
    auto created = ShellSubmenu::create(std::move(id), "Sub", MenuEntryState::Enabled, std::move(entries));
    EXPECT_TRUE(created.has_value());
    return created.has_value() ? *created : nullptr;
}

TEST(MenuModelTest, KeepsEntriesInOrderWithTheirFields)
{
    auto back = item("nav_back", "Back");
    auto off = item("off", "Off", MenuEntryState::Disabled, MenuAccelerator { GDK_KEY_r, GDK_CONTROL_MASK });
    auto navigate = ShellSubmenu::create(std::nullopt, "Navigate", MenuEntryState::Enabled, { back, off });
    ASSERT_TRUE(navigate.has_value());
    auto menu = ShellMenu::create("app", { *navigate });
    ASSERT_TRUE(menu.has_value());

    EXPECT_EQ((*menu)->id(), "app");
    ASSERT_EQ((*menu)->entries().size(), 1u);
    // Compares shared pointers, so the menu must hold this very submenu and not an equal copy.
    EXPECT_EQ((*menu)->entries()[0], *navigate);
    EXPECT_EQ((*navigate)->text(), "Navigate");
    EXPECT_TRUE((*navigate)->is_enabled());
    ASSERT_EQ((*navigate)->entries().size(), 2u);
    EXPECT_EQ((*navigate)->entries()[0], back);
    EXPECT_EQ((*navigate)->entries()[1], off);
    EXPECT_FALSE(off->is_enabled());
    EXPECT_EQ(off->accelerator(), (MenuAccelerator { GDK_KEY_r, GDK_CONTROL_MASK }));
    EXPECT_FALSE(back->accelerator().has_value());
    // Creating the model makes no accelerator group, even with an accelerator on one of its items.
    EXPECT_EQ((*menu)->accel_group(), nullptr);
}

TEST(MenuModelTest, RefusesAnAcceleratorGtkCannotUse)
{
    // A modifier without a key is refused. The message names the item by its text `X`, not by its
    // id `x`.
    auto no_key
        = ShellMenuItem::create("x", "X", MenuEntryState::Enabled, MenuAccelerator { 0, GDK_CONTROL_MASK });
    ASSERT_FALSE(no_key.has_value());
    EXPECT_EQ(no_key.error().message, "invalid menu accelerator for `X`");
}

TEST(MenuModelTest, MissingEntryFailsTheWholeMenu)
{
    // The valid first entry does not help: one null entry makes the whole creation fail.
    auto sub = ShellSubmenu::create("s", "S", MenuEntryState::Enabled, { item("a", "A"), nullptr });
    ASSERT_FALSE(sub.has_value());
    EXPECT_EQ(sub.error().message, "menu entry is missing");

    // This is a list with one null entry, which differs from the empty list that the submenu
    // helper passes successfully.
    auto menu = ShellMenu::create(std::nullopt, { nullptr });
    ASSERT_FALSE(menu.has_value());
    EXPECT_EQ(menu.error().message, "menu entry is missing");
}

TEST(MenuModelTest, SubmenuCannotContainItself)
{
    auto outer = submenu("outer");
    auto inner = submenu("inner");
    // Puts inner below outer first, so that appending outer to inner further down would close a
    // loop.
    ASSERT_TRUE(outer->append(inner).has_value());

    auto direct = outer->append(outer);
    ASSERT_FALSE(direct.has_value());
    EXPECT_EQ(direct.error().message, "submenu `outer` cannot contain itself");

    auto through_child = inner->append(outer);
    ASSERT_FALSE(through_child.has_value());
    // The message names the submenu that was appended to, here inner, not the one that was
    // refused.
    EXPECT_EQ(through_child.error().message, "submenu `inner` cannot contain itself");
    // The loop is found before anything is stored, so a refused append leaves the entries as they
    // were.
    EXPECT_TRUE(inner->entries().empty());

    // Sharing one item between two submenus is fine.
    auto shared = item("shared", "Shared");
    EXPECT_TRUE(outer->append(shared).has_value());
    // outer already holds inner, so it now reaches shared by two paths. That is no loop and must
    // be accepted.
    EXPECT_TRUE(inner->append(shared).has_value());
}

} // namespace
} // namespace corvane::host
