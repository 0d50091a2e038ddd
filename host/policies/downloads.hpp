#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace corvane::host {

// How a download ended.
struct DownloadOutcome {
    std::filesystem::path file; // where it was saved, or was to be saved
    std::optional<std::string> failure; // why it failed; nothing when the file is complete
};
using DownloadOutcomeHook = std::function<void(const DownloadOutcome&)>;

// The shell's downloads on `web_context`: WebKit's own behaviour (the file goes to the user's
// downloads folder, else the home folder, under the name the page or server suggests) except that
// no file is ever overwritten or deleted: a taken name gets the first free numbered copy,
// "receipt (1).pdf", claimed before WebKit writes (claim_download_file). A download whose name
// cannot be claimed is cancelled. `on_outcome` (optional) hears how each download ended (the shell
// announces it on the desktop: download_notice).
// UI thread.
void connect_downloads(WebKitWebContext* web_context, DownloadOutcomeHook on_outcome);

} // namespace corvane::host
