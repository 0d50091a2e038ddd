/*
 * Runs mend_cut_cookie_line() on a real file and compares both its answer and the bytes left
 * behind. The rule under test: everything up to the last newline stays byte for byte, whatever
 * follows it is dropped, and the answer is true only if something was dropped. Each test gets its
 * own directory and puts there what it needs, if anything.
 */
#include "host/web/cookie_file.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace corvane::host {
namespace {

namespace fs = std::filesystem;

// The closing newline is what makes a line whole. Without its last three bytes k_cart ends in
// "lamp", which still looks like a value, so only the missing newline shows the cut.
const std::string k_session = "shop.example\tFALSE\t/\tTRUE\t1999999999\tsession\tsigned-in-42\n";
const std::string k_cart = "shop.example\tFALSE\t/\tFALSE\t1999999999\tcart\tlamp-3\n";
// A block of the backwards read is 4096 bytes: lines and cuts on either side of its edges.
const std::string k_long_value(5000, 'v');

struct MendCase {
    const char* name;
    std::string before;
    std::string after;
    bool mended;
};

class MendCutCookieLine : public ::testing::TestWithParam<MendCase> {
protected:
    void SetUp() override
    {
        auto made = testing::TemporaryDirectory::create("corvane-cookies");
        ASSERT_TRUE(made.has_value()) << made.error().message;
        m_directory.emplace(std::move(made).value());
    }
    // Only a path: the fixture creates nothing there, which the missing-file test relies on.
    fs::path file() const { return m_directory->path() / "cookies"; }

    std::optional<testing::TemporaryDirectory> m_directory;
};

TEST_P(MendCutCookieLine, KeepsEveryWholeLineAndDropsOnlyACutLastOne)
{
    const MendCase& mend_case = GetParam();
    // The unnamed stream is closed at the end of this statement, so all bytes are in the file
    // before it is mended.
    std::ofstream(file(), std::ios::binary) << mend_case.before;
    EXPECT_EQ(mend_cut_cookie_line(file()), mend_case.mended);
    EXPECT_EQ(testing::file_text(file()), mend_case.after);
}

// The last two rows put the newline on each side of an edge. 4095 x's and a newline fill the first
// 4096 bytes exactly. In the other row the file is 8192 bytes long, and its last 4096 are the
// newline followed by 4095 c's.
INSTANTIATE_TEST_SUITE_P(Table, MendCutCookieLine,
    ::testing::Values(MendCase { "Empty", "", "", false },
        MendCase { "WholeLines", k_session + k_cart, k_session + k_cart, false },
        MendCase { "EmptyLastLine", k_session + "\n", k_session + "\n", false },
        MendCase { "CutInTheValue", k_session + k_cart.substr(0, k_cart.size() - 3), k_session, true },
        MendCase { "CutBeforeTheName", k_session + "shop.example\tFALSE\t/", k_session, true },
        MendCase { "OnlyACutLine", k_cart.substr(0, 10), "", true }, MendCase { "OneByteCut", "s", "", true },
        MendCase { "OneByteCutAfterWholeLines", k_session + "s", k_session, true },
        MendCase { "CutLineLongerThanABlock",
            k_session + "shop.example\tFALSE\t/\tFALSE\t1\tbig\t" + k_long_value, k_session, true },
        MendCase { "WholeLinesLongerThanABlock", k_session + k_long_value + "\n" + k_cart.substr(0, 8),
            k_session + k_long_value + "\n", true },
        MendCase { "NewlineOnABlockEdge", std::string(4095, 'x') + "\n" + "cut",
            std::string(4095, 'x') + "\n", true },
        MendCase { "NewlineJustPastABlockEdge", std::string(4096, 'x') + "\n" + std::string(4095, 'c'),
            std::string(4096, 'x') + "\n", true }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A plain TEST_F on the parameterised fixture: only the directory is used, and GetParam() has no
// value here.
TEST_F(MendCutCookieLine, AMissingFileStaysMissing)
{
    EXPECT_FALSE(mend_cut_cookie_line(file()));
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(MendCutCookieLine, SomethingThatIsNoFileIsLeftAlone)
{
    fs::create_directory(file());
    std::ofstream(file() / "inside") << "kept";
    EXPECT_FALSE(mend_cut_cookie_line(file()));
    EXPECT_EQ(testing::file_text(file() / "inside"), "kept");
}

} // namespace
} // namespace corvane::host
