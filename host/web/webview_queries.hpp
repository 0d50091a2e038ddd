#pragma once

#include "context/support/result.hpp"
#include "host/loop/loop_event.hpp"

#include <string_view>

namespace corvane::host {

class HostWebView;

inline constexpr std::string_view k_webview_gone = "webview not found";

// Where a web view sits in its window and how large it is, in physical pixels (GTK's logical
// allocation times the scale factor). UI thread; k_webview_gone once the web view's widget is gone.
Result<PhysicalPosition> webview_position(const HostWebView& webview);
Result<PhysicalSize> webview_size(const HostWebView& webview);

} // namespace corvane::host
