#pragma once

#include "host/loop/loop_event.hpp"

#include <webkit2/webkit2.h>

namespace corvane::host {

// Where a web view sits in its window and how large it is, in physical pixels (GTK's logical
// allocation times the scale factor). UI thread.
PhysicalPosition webview_position(WebKitWebView* webview);
PhysicalSize webview_size(WebKitWebView* webview);

} // namespace corvane::host
