#pragma once

#include <cstdint>
#include <string>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace corvane::host {

// WebDriver-style automation of the web view, opt-in through the environment.
namespace automation {

inline constexpr const char* k_environment_variable = "SHELL_WEBVIEW_AUTOMATION";

// Only the exact value "true" turns automation on; any other value or none leaves it off.
bool requested(const char* environment_value);
bool requested_by_environment();

// Who automation sessions are talking to.
struct ApplicationInfo {
    std::string name;
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t micro = 0;
};

// Answers `context`'s automation sessions: each gets `info`, and its request for a web view gets
// `webview`. The connections go away with the web view. UI thread.
void serve_sessions(WebKitWebContext* web_context, WebKitWebView* webview, ApplicationInfo info);

} // namespace automation

} // namespace corvane::host
