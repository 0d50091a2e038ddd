#pragma once

#include "context/support/http_message.hpp"
#include "context/support/result.hpp"
#include "host/web/webview_hooks.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace corvane::host {

// Carries custom-scheme requests from WebKit to the handler of the requesting web view and the
// handler's answer back. A scheme is registered once per web context; every web view keeps its
// own handlers, so two windows sharing a context each get their own (e.g. their own origin).

// Registers `name` on `context`: secure for the security manager, then a URI-scheme handler that
// forwards each request to the requesting web view's handler for that scheme. UI thread.
void register_scheme(WebKitWebContext* web_context, const std::string& name);

// Gives `webview` its handler for a scheme; later requests of that scheme from the web view reach it.
void attach_scheme_handler(WebKitWebView* webview, CustomScheme scheme);

// The object-data key under which a web view widget carries its label.
inline constexpr const char* k_webview_label_key = "webview_id";

// The label `webview` carries, or null. UI thread.
const char* webview_label(WebKitWebView* webview);

// --- The parts of the transport that need no WebKit; exposed for their tests. ---

// Builds the handler's request from what WebKit reports: the method defaults to "GET"; the URI must
// be an absolute address, the method an HTTP token, header names tokens and values free of control
// characters other than tab. Fails with "Internal server error: could not create request.".
Result<context::SchemeRequest> make_scheme_request(std::string uri, std::optional<std::string> method,
    std::vector<std::pair<std::string, std::string>> headers, std::vector<std::uint8_t> body);

// The content type to give WebKit: the response's "Content-Type" when present, non-empty and made of
// printable ASCII (space and tab included, as in "text/html; charset=utf-8"); otherwise none.
std::optional<std::string> response_content_type(const context::HttpHeaders& headers);

} // namespace corvane::host
