/*
 * Checks the two readings of a page's accelerator text: gtk_accelerator_text turns it into GTK's
 * string syntax, and parse_menu_accelerator into a key value with a modifier mask. Texts that
 * cannot be read must give an error that quotes them.
 */
#include "host/menu/accelerator_text.hpp"
#include "host/menu/menu_accelerator.hpp"

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace corvane::host {
namespace {

TEST(MenuAccelerator, PageTextsInGtkSyntax)
{
    // A null second value marks a text that must be refused. In "Ctrl++" the first plus separates
    // and the second is the key, hence "<Control>plus", while "Ctrl+" has nothing after its
    // separator and is refused.
    const std::vector<std::pair<const char*, const char*>> cases {
        { "CmdOrCtrl+S", "<Control>s" },
        { "Ctrl+Shift+K", "<Control><Shift>k" },
        { "alt+F4", "<Alt>F4" },
        { "Super+Space", "<Super>space" },
        { "Ctrl++", "<Control>plus" },
        { "F12", "F12" },
        { "Shift+ArrowUp", "<Shift>Up" },
        { "Ctrl+Hyper+S", nullptr },
        { "Ctrl+F25", nullptr },
        { "Ctrl+", nullptr },
        { "", nullptr },
    };
    for (const auto& [text, gtk] : cases) {
        // All rows share the same assertions, so the trace is what names the failing text.
        SCOPED_TRACE(text);
        auto converted = gtk_accelerator_text(text);
        if (gtk) {
            ASSERT_TRUE(converted) << converted.error().message;
            EXPECT_EQ(*converted, gtk);
        } else {
            ASSERT_FALSE(converted);
            // Just the start is compared, because the reason that follows may differ from row to
            // row.
            EXPECT_TRUE(
                converted.error().message.starts_with("invalid accelerator `" + std::string(text) + "`"));
        }
    }
}

struct ParseCase {
    const char* text;
    MenuAccelerator accelerator;
};

TEST(MenuAccelerator, ReadsThePageTextIntoGtksKeyAndModifiers)
{
    // Letters give the lower-case key value even when written as "S"; Shift appears in the mask
    // alone. Combining two masks with | yields an integer in C++, hence the cast back to
    // GdkModifierType.
    const ParseCase cases[] = {
        { "CmdOrCtrl+S", { GDK_KEY_s, GDK_CONTROL_MASK } },
        { "ctrl+shift+k", { GDK_KEY_k, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK) } },
        { "Alt+F4", { GDK_KEY_F4, GDK_MOD1_MASK } },
        { "Super+Space", { GDK_KEY_space, GDK_SUPER_MASK } },
        { "Ctrl++", { GDK_KEY_plus, GDK_CONTROL_MASK } },
        { "Shift+ArrowUp", { GDK_KEY_Up, GDK_SHIFT_MASK } },
        { "Escape", { GDK_KEY_Escape, GdkModifierType(0) } },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto parsed = parse_menu_accelerator(text);
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(*parsed, expected);
    }
}

TEST(MenuAccelerator, AnUnreadableTextAnswersThePagesError)
{
    auto parsed = parse_menu_accelerator("Ctrl+Hyper+S");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message, "invalid accelerator `Ctrl+Hyper+S`: unknown modifier `Hyper`");
}

} // namespace
} // namespace corvane::host
