/*
 * Table test for rewriting labels that mark their mnemonic with & into GTK's form, which marks it
 * with an underscore.
 */
#include "host/menu/mnemonic_text.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

struct MnemonicCase {
    const char* text;
    const char* expected;
};

class MenuMnemonicTest : public ::testing::TestWithParam<MnemonicCase> { };

TEST_P(MenuMnemonicTest, ConvertsToGtkSyntax)
{
    EXPECT_EQ(to_gtk_mnemonic(GetParam().text), GetParam().expected);
}

// A doubled & is a literal one and a literal underscore is doubled. In "&&&x" the first two give &
// and the third marks x; "_&_" becomes two, one and two underscores, five in all.
INSTANTIATE_TEST_SUITE_P(Table, MenuMnemonicTest,
    ::testing::Values(MnemonicCase { "Back", "Back" }, MnemonicCase { "", "" },
        MnemonicCase { "Save_As", "Save__As" }, MnemonicCase { "__", "____" },
        MnemonicCase { "&File", "_File" }, MnemonicCase { "Fish && Chips", "Fish & Chips" },
        MnemonicCase { "&&&x", "&_x" }, MnemonicCase { "&&&&", "&&" },
        MnemonicCase { "trailing&", "trailing_" }, MnemonicCase { "_&_", "_____" },
        MnemonicCase { "R\xC3\xA9&sum\xC3\xA9", "R\xC3\xA9_sum\xC3\xA9" }));

} // namespace
} // namespace corvane::host
