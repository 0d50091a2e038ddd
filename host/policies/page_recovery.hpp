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
// - when the web content process dies (crashed or out of memory; not when the shell ends it), the
//   crashed address is replaced by a page saying so and reloaded, within CrashBudget; past it the
//   page stays, with a button to reload.
// Other failures keep WebKit's own handling. UI thread; the handlers go away with `widget`.
void connect_page_recovery(WebKitWebView* widget, const std::string& store_address);

} // namespace corvane::host
