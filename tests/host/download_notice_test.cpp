/*
 * Checks the notification built from a download's path, optional error text and number. Without an
 * error, the click opens the file and a button opens its folder. With one, the click itself opens
 * the folder and no button is offered.
 */
#include "host/policies/download_notice.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// The space becomes %20 while the parentheses stay as they are, so this address pins the escaping
// as well as the path.
const NotificationClick k_open_receipt { "open-uri", "file:///home/ana/Downloads/receipt%20(1).pdf" };
const NotificationClick k_open_folder { "open-uri", "file:///home/ana/Downloads" };

TEST(DownloadNotice, AFinishedDownloadIsNamedAndItsClickOpensTheFile)
{
    const auto notice = download_notice({ "/home/ana/Downloads/receipt (1).pdf", std::nullopt }, 3);
    EXPECT_EQ(notice.id, "download-3");
    EXPECT_EQ(notice.title, "Download finished");
    EXPECT_EQ(notice.body, "receipt (1).pdf");
    EXPECT_EQ(notice.click, k_open_receipt);
    EXPECT_EQ(notice.buttons, (std::vector<NotificationButton> { { "Show in Folder", k_open_folder } }));
}

TEST(DownloadNotice, AFailedDownloadIsNamedWithItsReasonAndItsClickOpensTheFolder)
{
    const auto notice = download_notice(
        { "/home/ana/Downloads/receipt.pdf", "cannot save in /home/ana/Downloads: Permission denied" }, 4);
    EXPECT_EQ(notice.id, "download-4");
    EXPECT_EQ(notice.title, "Download failed");
    EXPECT_EQ(notice.body, "receipt.pdf: cannot save in /home/ana/Downloads: Permission denied");
    EXPECT_EQ(notice.click, k_open_folder);
    EXPECT_TRUE(notice.buttons.empty());
}

TEST(DownloadNotice, EachDownloadKeepsANotificationOfItsOwn)
{
    // The path is the same in both calls, so the number alone has to keep the ids apart.
    EXPECT_NE(
        download_notice({ "/tmp/a", std::nullopt }, 1).id, download_notice({ "/tmp/a", std::nullopt }, 2).id);
}

} // namespace
} // namespace corvane::host
