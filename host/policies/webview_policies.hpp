#pragma once

#include "host/loop/loop_queue.hpp"
#include "host/policies/navigation_policy.hpp"
#include "host/web/webview_hooks.hpp"

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane::host {

class HostWebView;

// Told of every committed ("started") and finished page load, with the web view's current address.
using PolicyPageLoadHook = std::function<void(PageLoadEvent, const std::string& uri)>;

enum class FileDrops { Ignored, Reported };

// What the caller decides about a web view's behaviour; the rest of the policies are fixed.
struct PolicyOptions {
    LoopProxy loop; // where file-drop reports and the page's close answers are posted
    NavigationRule navigation_rule; // the command groups' rule; absent: every navigation is allowed
    PolicyPageLoadHook page_load_hook; // absent: page loads go unreported
    FileDrops file_drops = FileDrops::Ignored; // Reported when the window spec enables drag and drop
    // The address the web view was built to show: network failures of its origin get the offline
    // page (connect_page_recovery). Empty: only crashed pages are recovered.
    std::string store_address;
    // The custom schemes registered on the web view's context: their addresses load in the view.
    std::vector<std::string> own_schemes;
};

// Connects the fixed behaviour of a shell web view to `widget`, whose record is `webview`:
// - "decide-policy": navigations to addresses the view cannot show (mail, phone and every scheme
//   that is neither WebKit's nor in `own_schemes`) go to the desktop's handler when the customer
//   asked for them, and the page stays; the others are asked of the navigation rule; other
//   decisions stay WebKit's;
// - "load-changed": committed ("started") and finished page loads go to the page-load hook with
//   the web view's current address; the first commit also runs the scripts the web view
//   queued before it (HostWebView::flush_pending_scripts), so the caller connects no flush of its own;
// - "close": the web view widget is destroyed (its window stays), unless the window is to close
//   (HostWebView::ask_to_close): then the page's agreement is posted to the loop as a
//   PageCloseAnswer, as is "script-dialog" for the leave-page question WebKit then shows;
// - "enter-fullscreen"/"leave-fullscreen": the window's menu bar is hidden while the page shows
//   something fullscreen, and shown again after;
// - "button-press-event"/"button-release-event": pointer buttons 8 and 9 as back and forward,
//   through a page script the page may cancel;
// - the four drag signals, with FileDrops::Reported: file drags are reported to the event loop
//   as WebviewEvents labelled with the web view's and its window's labels;
// - "load-failed" and "web-process-terminated": the shell's own pages for an unreachable store and
//   a crashed page, with the retries behind them (connect_page_recovery);
// - "permission-request" and "show-notification": desktop notifications for the store's origin
//   only, a click on one presenting the window (connect_store_notifications).
// UI thread only. The handlers hold no strong reference to `webview` and go away with `widget`.
void connect_webview_policies(
    WebKitWebView* widget, const std::shared_ptr<HostWebView>& webview, const PolicyOptions& options);

} // namespace corvane::host
