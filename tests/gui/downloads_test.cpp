// Downloads in the real shell: a file the page downloads goes to the customer's downloads folder,
// and a name that is taken there gets the next free numbered copy, so no file the customer already
// has is ever overwritten or deleted.
#include "tests/support/file_text.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Every file of `folder` with its contents.
std::map<std::string, std::string> files_in(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()]
            = entry.is_regular_file() ? file_text(entry.path()) : "(not a file)";
    return files;
}

class DownloadsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The customer's desktop names a downloads folder, as xdg-user-dirs does.
        fs::create_directories(home() / ".config");
        fs::create_directories(downloads());
        std::ofstream(home() / ".config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
        store().add_handler("/downloads/file", [](const StoreRequest& request) {
            const std::string name = request.query_value("name").value_or("");
            return StoreResponse { .content_type = "application/octet-stream",
                .body = "downloaded " + name,
                .headers = { { "Content-Disposition", "attachment; filename=\"" + name + "\"" } } };
        });
    }

    fs::path downloads() const { return home() / "Downloads"; }
};

TEST_F(DownloadsTest, ATakenNameGetsTheNextFreeCopyAndTheCustomersFilesStayAsTheyWere)
{
    const std::map<std::string, std::string> customers_files {
        { "receipt.txt", "the customer's own receipt" },
        { "backup.tar.gz", "the customer's own archive" },
        { "README", "the customer's own notes" },
    };
    for (const auto& [name, contents] : customers_files)
        std::ofstream(downloads() / name, std::ios::binary) << contents;

    // The receipt twice, at once: each download gets a name of its own.
    auto shell = start_showing("/downloads/download.html?files=receipt.txt,receipt.txt,backup.tar.gz,README");
    ASSERT_TRUE(shell.has_value());

    std::map<std::string, std::string> expected = customers_files;
    expected["receipt (1).txt"] = "downloaded receipt.txt";
    expected["receipt (2).txt"] = "downloaded receipt.txt";
    expected["backup (1).tar.gz"] = "downloaded backup.tar.gz";
    expected["README (1)"] = "downloaded README";
    EXPECT_TRUE(wait_until([&] { return files_in(downloads()) == expected; }, k_wait_bound))
        << ::testing::PrintToString(files_in(downloads())) << output_of(*shell->process);
}

} // namespace
} // namespace corvane::testing
