#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace corvane::host {

// What the customer sees when the store cannot be shown, connected to `widget`:
// - a main-frame load of the store's origin (that of `store_address`) that fails for a network
//   reason shows the offline page (RecoveryPage::Unreachable) in place of the failed address, so
//   Reload and the page's "Try again" load that address again. The address is tried again by
//   itself at growing intervals (RetrySchedule) and at once when the network comes back
//   (GNetworkMonitor), until a page commits or the web view goes;
// - a main-frame load of the store's origin whose certificate fails the check
//   ("load-failed-with-tls-errors") shows the certificate page in its place, naming the fault;
//   nothing is ever let past it. The address is tried again the same ways, less often
//   (RetrySchedule::k_certificate_fault);
// - when the web content process dies (crashed or out of memory; not when the shell ends it), the
//   crashed address is replaced by a page saying so and reloaded, within CrashBudget; past it the
//   page stays, with a button to reload.
// - a web content process that keeps the shell's probe (a script that does nothing, sent every
//   HangWatch::k_probe_interval) waiting past HangWatch::k_hang_limit hangs: it is ended and the
//   page comes back as after a crash, within the same CrashBudget.
// Other failures keep WebKit's own error page. UI thread; the handlers go away with `widget`.
void connect_page_recovery(WebKitWebView* widget, const std::string& store_address);

// Navigate › Reload of `widget`: when its web content process does not answer (past
// HangWatch::k_reload_limit, or by WebKit's own account), the page's reload script would never run:
// the process is ended and the page reloaded in a new one at once, and the answer is true. False for
// a page that answers (or a widget without recovery), which reloads itself. UI thread.
bool reload_if_unresponsive(WebKitWebView* widget);

// Navigate › Reload of `widget` while it shows a page in place of an address that failed or crashed
// (the shell's own pages above, or WebKit's error page of any other failed load): loads that
// address again, and the answer is true. False, doing nothing, while it shows an ordinary page, or
// for a widget without recovery. The page's own reload is no substitute: WebKit's error page is a
// document of its own, about:blank. UI thread.
bool reload_failed_address(WebKitWebView* widget);

} // namespace corvane::host
