/*
 * Builds the notification for a finished or failed download and sends it. announce_download
 * supplies the serial and the sending; download_notice only fills in the texts and click targets,
 * through open.
 */
#include "host/policies/download_notice.hpp"

#include "context/support/glib_ptr.hpp"

#include <glib.h>

namespace corvane::host {

namespace {

NotificationClick open(const std::filesystem::path& path)
{
    // A relative path has no file URI and yields null, which becomes an empty target.
    context::GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    return { k_open_uri_action, uri ? uri.get() : "" };
}

} // namespace

DesktopNotification download_notice(const DownloadOutcome& outcome, unsigned serial)
{
    DesktopNotification notice;
    notice.id = "download-" + std::to_string(serial);
    const std::string name = outcome.file.filename().string();
    const std::filesystem::path folder = outcome.file.parent_path();
    if (outcome.failure) {
        notice.title = "Download failed";
        notice.body = name + ": " + *outcome.failure;
        // The folder is opened, since a failed download may have left no file.
        notice.click = open(folder);
    } else {
        notice.title = "Download finished";
        notice.body = name;
        notice.click = open(outcome.file);
        notice.buttons.push_back({ "Show in Folder", open(folder) });
    }
    return notice;
}

void announce_download(const DownloadOutcome& outcome)
{
    // Raised before use, so a run's first notice is "download-1"; the count starts again with each
    // process.
    static unsigned serial = 0; // UI thread only
    send_desktop_notification(download_notice(outcome, ++serial));
}

} // namespace corvane::host
