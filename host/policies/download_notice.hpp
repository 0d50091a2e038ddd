#pragma once

#include "host/desktop/desktop_notification.hpp"
#include "host/policies/downloads.hpp"

namespace corvane::host {

// The notification that says how a download ended, naming the file: "Download finished", whose
// click opens the file and whose "Show in Folder" opens its folder; or "Download failed" with the
// reason, whose click opens the folder it was to go to. `serial` tells the downloads of a run
// apart, so each keeps a notification of its own. GTK-free.
DesktopNotification download_notice(const DownloadOutcome& outcome, unsigned serial);

// Announces `outcome` on the desktop (download_notice, send_desktop_notification). UI thread.
void announce_download(const DownloadOutcome& outcome);

} // namespace corvane::host
