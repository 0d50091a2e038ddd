#include "host/policies/downloads.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/policies/download_names.hpp"
#include "host/policies/shared_handler.hpp"

#include <glib.h>

#include <memory>
#include <sys/stat.h>
#include <utility>

namespace corvane::host {

namespace {

// What the handlers of one download share.
struct DownloadState {
    DownloadOutcomeHook on_outcome;
    std::filesystem::path file;
    bool claimed = false; // `file` was made for this download, not found there
    std::optional<std::string> failure;
};

// The folder WebKit's own choice uses.
std::filesystem::path downloads_folder()
{
    const gchar* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    return folder ? folder : g_get_home_dir();
}

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer data)
{
    auto& state = connected_state<DownloadState>(data);
    const std::filesystem::path folder = downloads_folder();
    const std::string name = download_file_name(suggested ? suggested : "");
    auto claimed = claim_download_file(folder, name);
    if (!claimed) {
        state.file = folder / name;
        state.failure = claimed.error().message;
        webkit_download_cancel(download);
        return TRUE;
    }
    state.file = std::move(claimed).value();
    state.claimed = true;
    // The file is the empty one just claimed for this download: WebKit may write over it.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, state.file.c_str());
    return TRUE;
}

// Removes the file claimed for a download that failed, when it is still the empty file it was. A
// name that could not be claimed names someone else's file, which stays.
void release_claim(const DownloadState& state)
{
    struct stat info { };
    if (state.claimed && ::lstat(state.file.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_size == 0)
        ::unlink(state.file.c_str());
}

// The name a download that failed before its response came is known by: its address's last part.
std::string name_in_address(WebKitDownload* download)
{
    WebKitURIRequest* request = webkit_download_get_request(download);
    const gchar* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    context::GUriPtr parsed(uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr);
    if (!parsed)
        return {};
    context::GCharPtr base(g_path_get_basename(g_uri_get_path(parsed.get())));
    context::GCharPtr decoded(base ? g_uri_unescape_string(base.get(), nullptr) : nullptr);
    return decoded ? decoded.get() : "";
}

void on_failed(WebKitDownload* download, GError* error, gpointer data)
{
    auto& state = connected_state<DownloadState>(data);
    if (state.file.empty())
        state.file = downloads_folder() / download_file_name(name_in_address(download));
    if (!state.failure)
        state.failure = error && error->message ? error->message : "the download failed";
    release_claim(state);
}

// WebKit ends every download with "finished", also after "failed".
void on_finished(WebKitDownload*, gpointer data)
{
    auto& state = connected_state<DownloadState>(data);
    if (state.on_outcome)
        state.on_outcome(DownloadOutcome { state.file, state.failure });
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data)
{
    auto state = std::make_shared<DownloadState>();
    state->on_outcome = connected_state<DownloadOutcomeHook>(data);
    connect_sharing(download, "decide-destination", guarded<on_decide_destination>, state);
    connect_sharing(download, "failed", guarded<on_failed>, state);
    connect_sharing(download, "finished", guarded<on_finished>, state);
}

} // namespace

void connect_downloads(WebKitWebContext* web_context, DownloadOutcomeHook on_outcome)
{
    connect_sharing(web_context, "download-started", guarded<on_download_started>,
        std::make_shared<DownloadOutcomeHook>(std::move(on_outcome)));
}

} // namespace corvane::host
