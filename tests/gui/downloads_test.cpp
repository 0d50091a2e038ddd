// Downloads in the real shell: a file the page downloads goes to the customer's downloads folder,
// and a name that is taken there gets the next free numbered copy, so no file the customer already
// has is ever overwritten or deleted; the desktop is told how each download ended.
#include "tests/support/file_text.hpp"
#include "tests/support/notification_server.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>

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

// Registers, in `home`, the desktop's application for text files: a recorder that writes each file
// it is started with into the file it returns.
fs::path register_text_opener(const fs::path& home)
{
    const fs::path record = home / "text-opener-called-with";
    const fs::path program = home / "record-open.sh";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    fs::create_directories(home / ".local/share/applications");
    std::ofstream(home / ".local/share/applications/corvane-test-opener.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test opener\nExec=" << program.string()
        << " %f\nMimeType=text/plain;\n";
    std::ofstream(home / ".config/mimeapps.list")
        << "[Default Applications]\ntext/plain=corvane-test-opener.desktop\n";
    return record;
}

// Downloads with the desktop's notification server on the session's bus.
class AnnouncedDownloadsTest : public DownloadsTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DownloadsTest::SetUp());
        m_notifications = FakeNotificationServer::start();
        ASSERT_TRUE(m_notifications) << "cannot serve org.freedesktop.Notifications on the session bus";
    }

    // Starts the shell on a page that downloads the receipt, and waits for the notification
    // titled `title`; empty (and a failed test) when none comes.
    std::optional<ReceivedNotification> download_the_receipt_and_wait_for(std::string_view title)
    {
        auto shell = start_showing("/downloads/download.html?files=receipt.txt");
        if (!shell)
            return std::nullopt;
        m_shell = shell->process;
        auto notice = m_notifications->wait_for(
            [&](const ReceivedNotification& notification) { return notification.summary == title; },
            k_wait_bound);
        if (!notice)
            ADD_FAILURE() << "no \"" << title << "\" notification" << output_of(*m_shell);
        return notice;
    }

    std::unique_ptr<FakeNotificationServer> m_notifications;
    ShellProcess* m_shell = nullptr;
};

TEST_F(AnnouncedDownloadsTest, AFinishedDownloadIsAnnouncedByItsNameAndItsClickOpensTheFile)
{
    const fs::path record = register_text_opener(home());
    std::ofstream(downloads() / "receipt.txt") << "the customer's own receipt";

    auto finished = download_the_receipt_and_wait_for("Download finished");
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(finished->body, "receipt (1).txt");
    EXPECT_EQ(finished->desktop_entry, "com.corvane.ecommerce");
    EXPECT_EQ(file_text(downloads() / "receipt (1).txt"), "downloaded receipt.txt");

    // The customer clicks it: the desktop's application for the file opens the download.
    m_notifications->invoke_action(finished->id, "default");
    EXPECT_TRUE(wait_until([&] { return !file_text(record).empty(); }, k_wait_bound))
        << "no application was started for the file" << output_of(*m_shell);
    EXPECT_EQ(file_text(record), (downloads() / "receipt (1).txt").string() + "\n");
}

TEST_F(AnnouncedDownloadsTest, ADownloadThatCannotBeSavedIsAnnouncedByItsNameWithTheReason)
{
    fs::remove(downloads()); // the desktop names a folder that is gone

    auto failed = download_the_receipt_and_wait_for("Download failed");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(
        failed->body, "receipt.txt: cannot save in " + downloads().string() + ": " + std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists(downloads()));
}

// Every name is taken, down to the last numbered copy (the customer's files are empty here, as a
// freshly claimed name is): the download is given up, and every file stays.
TEST_F(AnnouncedDownloadsTest, ADownloadWithoutAFreeNameLeavesEveryFileAsItWas)
{
    std::ofstream(downloads() / "receipt.txt");
    for (unsigned copy = 1; copy <= 9999; ++copy)
        std::ofstream(downloads() / ("receipt (" + std::to_string(copy) + ").txt"));

    auto failed = download_the_receipt_and_wait_for("Download failed");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->body, "receipt.txt: no free name for receipt.txt in " + downloads().string());
    EXPECT_TRUE(fs::exists(downloads() / "receipt.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(downloads()), fs::directory_iterator()), 10000);
}

} // namespace
} // namespace corvane::testing
