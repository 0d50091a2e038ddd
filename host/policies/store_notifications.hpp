#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace corvane::host {

// Desktop notifications, as GNOME Web gives them to an installed web app: the store's own origin
// (that of `store_address`) may show them, granted without asking; every other origin is denied.
// WebKit shows them through the desktop's notification server; a click on one presents the window
// of the web view that showed it (and reaches the page's "click" listener, as WebKit does).

// The web context's initial permissions: the store's origin allowed. Once per context, before its
// first web process starts. UI thread.
void allow_store_notifications(WebKitWebContext* web_context, const std::string& store_address);

// The web view's permission requests (granted while it shows a page of the store's origin, denied
// otherwise) and its notifications' clicks. UI thread; the handlers go away with `widget`.
void connect_store_notifications(WebKitWebView* widget, const std::string& store_address);

} // namespace corvane::host
