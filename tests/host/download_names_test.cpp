/*
 * Checks the three steps that give a download its file. download_file_name() turns a suggested
 * name into a single path component, numbered_file_name() makes the name of copy n, and
 * claim_download_file() creates the first free one of those names in a folder. The name functions
 * are tested on strings alone, with lengths counted in bytes; claiming is tested in a real
 * temporary folder.
 */
#include "host/policies/download_names.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace corvane::host {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    const char* name;
    std::string file;
    std::string first_copy; // copy 1
    std::string second_copy; // copy 2
};

class NumberedFileName : public ::testing::TestWithParam<NameCase> { };

TEST_P(NumberedFileName, PutsTheNumberBeforeTheExtension)
{
    const NameCase& name_case = GetParam();
    // Copy 0 is the name itself, so counting up from 0 tries the plain name first.
    EXPECT_EQ(numbered_file_name(name_case.file, 0), name_case.file);
    EXPECT_EQ(numbered_file_name(name_case.file, 1), name_case.first_copy);
    EXPECT_EQ(numbered_file_name(name_case.file, 2), name_case.second_copy);
}

// A compression suffix takes the part before it along if that looks like an extension: ".c",
// ".jsonl" and ".zip" do, while "2", "old-1" and the six letters of "backup" stay in the stem. The
// stem is never left empty, so ".tar.gz" splits before ".gz" and ".profile" has no extension. A
// number already there is not raised: "receipt (1).pdf" becomes "receipt (1) (1).pdf".
INSTANTIATE_TEST_SUITE_P(Table, NumberedFileName,
    ::testing::Values(NameCase { "Extension", "receipt.pdf", "receipt (1).pdf", "receipt (2).pdf" },
        NameCase { "NoExtension", "README", "README (1)", "README (2)" },
        NameCase { "TarGz", "backup.tar.gz", "backup (1).tar.gz", "backup (2).tar.gz" },
        NameCase { "TarXz", "photos-2024.tar.xz", "photos-2024 (1).tar.xz", "photos-2024 (2).tar.xz" },
        NameCase { "JsonGz", "orders.json.gz", "orders (1).json.gz", "orders (2).json.gz" },
        NameCase { "VersionBeforeGz", "lamp-1.2.gz", "lamp-1.2 (1).gz", "lamp-1.2 (2).gz" },
        NameCase { "TarZ", "backup.tar.Z", "backup (1).tar.Z", "backup (2).tar.Z" },
        NameCase { "OnlyACompressionSuffix", "notes.gz", "notes (1).gz", "notes (2).gz" },
        NameCase { "OneLetterBeforeGz", "main.c.gz", "main (1).c.gz", "main (2).c.gz" },
        NameCase { "FiveLettersBeforeGz", "orders.jsonl.gz", "orders (1).jsonl.gz", "orders (2).jsonl.gz" },
        NameCase { "ZipGz", "photos.zip.gz", "photos (1).zip.gz", "photos (2).zip.gz" },
        NameCase { "LongWordBeforeGz", "report.backup.gz", "report.backup (1).gz", "report.backup (2).gz" },
        NameCase { "PunctuationBeforeGz", "notes.old-1.gz", "notes.old-1 (1).gz", "notes.old-1 (2).gz" },
        NameCase {
            "DotsInTheStem", "invoice.2024.03.pdf", "invoice.2024.03 (1).pdf", "invoice.2024.03 (2).pdf" },
        NameCase { "HiddenFile", ".profile", ".profile (1)", ".profile (2)" },
        NameCase { "HiddenWithExtension", ".config.json", ".config (1).json", ".config (2).json" },
        NameCase { "HiddenArchive", ".tar.gz", ".tar (1).gz", ".tar (2).gz" },
        NameCase { "TrailingDot", "receipt.", "receipt. (1)", "receipt. (2)" },
        NameCase { "AlreadyNumbered", "receipt (1).pdf", "receipt (1) (1).pdf", "receipt (1) (2).pdf" },
        NameCase { "Unicode", "reçu n°7.pdf", "reçu n°7 (1).pdf", "reçu n°7 (2).pdf" }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(NumberedFileName, EveryCompressionSuffixKeepsTheArchivesExtension)
{
    // A suffix the function did not know would count as an ordinary extension and give "backup.tar
    // (1).gz" instead.
    for (const char* suffix : { ".gz", ".bz2", ".xz", ".zst", ".lz", ".lzma", ".Z", ".br" })
        EXPECT_EQ(numbered_file_name(std::string("backup.tar") + suffix, 1),
            std::string("backup (1).tar") + suffix);
}

TEST(NumberedFileNameLength, ALongStemIsShortenedToFitTheNumberAndTheExtension)
{
    const std::string name = std::string(251, 's') + ".pdf"; // 255 bytes: the longest name
    EXPECT_EQ(numbered_file_name(name, 0), name);
    // Of 255 bytes, " (1)" takes 4 and ".pdf" takes 4, which leaves 247 for the stem. " (12)"
    // takes 5 and leaves 246, so the room depends on the digits of the number.
    EXPECT_EQ(numbered_file_name(name, 1), std::string(247, 's') + " (1).pdf");
    EXPECT_EQ(numbered_file_name(name, 12), std::string(246, 's') + " (12).pdf");
}

TEST(NumberedFileNameLength, NeverCutsAUtf8Character)
{
    // 2-byte characters: 127 of them are 254 bytes, so " (1)" leaves room for 125 (250 bytes).
    std::string stem;
    for (int count = 0; count < 127; ++count)
        stem += "é";
    // The room is 255 - 4 = 251 bytes, an odd number, so a plain cut would keep the first half of
    // the 126th character. The cut has to move back to 250.
    const std::string copy = numbered_file_name(stem, 1);
    EXPECT_LE(copy.size(), k_name_max);
    std::string expected;
    for (int count = 0; count < 125; ++count)
        expected += "é";
    EXPECT_EQ(copy, expected + " (1)");
}

TEST(NumberedFileNameLength, AnExtensionThatLeavesNoRoomBecomesPartOfTheStem)
{
    // 255 bytes, 254 of them extension. With " (1)" the extension alone would need 258, so the
    // whole name is treated as stem, cut to 251 bytes, and the number goes last.
    const std::string name = "a." + std::string(253, 'e');
    const std::string copy = numbered_file_name(name, 1);
    EXPECT_EQ(copy, name.substr(0, k_name_max - 4) + " (1)");
    // With " (1)" it would fill the whole name and leave nothing of the stem.
    const std::string filling = "a." + std::string(250, 'e');
    // The extension is 251 bytes here, and 251 + 4 = 255 fits exactly with no byte for the "a".
    // The limit is therefore that at least one byte of the stem must remain.
    EXPECT_EQ(numbered_file_name(filling, 1), filling.substr(0, k_name_max - 4) + " (1)");
}

struct SuggestionCase {
    const char* name;
    std::string suggested;
    std::string file;
};

class DownloadFileName : public ::testing::TestWithParam<SuggestionCase> { };

TEST_P(DownloadFileName, StaysInTheDownloadsFolder)
{
    EXPECT_EQ(download_file_name(GetParam().suggested), GetParam().file);
}

// Each slash becomes an underscore, so "../../.bashrc" turns into the single component
// ".._.._.bashrc". Dots may stay, as ".." leads upwards only when it is a whole component. The
// names that are nothing else, "." and "..", and the empty one are replaced by "download".
INSTANTIATE_TEST_SUITE_P(Table, DownloadFileName,
    ::testing::Values(SuggestionCase { "Plain", "receipt.pdf", "receipt.pdf" },
        SuggestionCase { "Slashes", "../../.bashrc", ".._.._.bashrc" },
        SuggestionCase { "AbsolutePath", "/etc/passwd", "_etc_passwd" },
        SuggestionCase { "Empty", "", "download" }, SuggestionCase { "Dot", ".", "download" },
        SuggestionCase { "DotDot", "..", "download" }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

class ClaimDownloadFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto made = testing::TemporaryDirectory::create("corvane-downloads");
        ASSERT_TRUE(made.has_value()) << made.error().message;
        m_folder.emplace(std::move(made).value());
    }
    const fs::path& folder() const { return m_folder->path(); }

    // Optional because the directory is made in SetUp(), where a failure can be reported and stops
    // the test before folder() is used.
    std::optional<testing::TemporaryDirectory> m_folder;
};

TEST_F(ClaimDownloadFile, AFreeNameIsClaimedAsAnEmptyFile)
{
    // Claiming creates the file, so the name is already taken when the path is returned.
    auto claimed = claim_download_file(folder(), "receipt.pdf");
    ASSERT_TRUE(claimed.has_value()) << claimed.error().message;
    EXPECT_EQ(*claimed, folder() / "receipt.pdf");
    EXPECT_TRUE(fs::is_regular_file(*claimed));
    EXPECT_EQ(fs::file_size(*claimed), 0U);
    // Readable and writable as any file the customer makes: the umask decides.
    const mode_t umask_now = umask(0);
    // The umask can only be read by setting it, so the old value goes back at once.
    umask(umask_now);
    struct stat info { };
    ASSERT_EQ(stat(claimed->c_str(), &info), 0);
    // With a umask of 022 this is 0666 & ~022 = 0644.
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~umask_now);
}

TEST_F(ClaimDownloadFile, TakenNamesAreLeftAsTheyAreAndTheNextFreeCopyIsClaimed)
{
    std::ofstream(folder() / "receipt.pdf") << "the customer's receipt";
    std::ofstream(folder() / "receipt (1).pdf") << "an earlier copy";
    fs::create_directory(folder() / "receipt (2).pdf");
    // A check that follows links would find no target and call this name free, and an ordinary
    // create would then make "elsewhere". The link itself has to count as taken.
    fs::create_symlink(folder() / "elsewhere", folder() / "receipt (3).pdf");

    auto claimed = claim_download_file(folder(), "receipt.pdf");
    ASSERT_TRUE(claimed.has_value()) << claimed.error().message;
    // The plain name and copies 1 to 3 are taken by two files, a directory and a link, so 4 is the
    // first free number.
    EXPECT_EQ(*claimed, folder() / "receipt (4).pdf");
    EXPECT_EQ(testing::file_text(folder() / "receipt.pdf"), "the customer's receipt");
    EXPECT_EQ(testing::file_text(folder() / "receipt (1).pdf"), "an earlier copy");
    EXPECT_FALSE(fs::exists(folder() / "elsewhere")); // a dangling link is not followed
}

TEST_F(ClaimDownloadFile, TwoDownloadsOfOneNameGetTwoFiles)
{
    auto first = claim_download_file(folder(), "receipt.pdf");
    // Nothing has been written to the first file yet: its empty presence alone keeps the second
    // download away from it.
    auto second = claim_download_file(folder(), "receipt.pdf");
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_EQ(*first, folder() / "receipt.pdf");
    EXPECT_EQ(*second, folder() / "receipt (1).pdf");
}

TEST_F(ClaimDownloadFile, AFolderThatIsMissingIsNamedWithTheReason)
{
    // The folder is not created. Its absence must also be told apart from a taken name, since no
    // higher number would ever succeed.
    auto claimed = claim_download_file(folder() / "Downloads", "receipt.pdf");
    ASSERT_FALSE(claimed.has_value());
    EXPECT_EQ(claimed.error().message,
        "cannot save in " + (folder() / "Downloads").string() + ": " + std::strerror(ENOENT));
}

} // namespace
} // namespace corvane::host
