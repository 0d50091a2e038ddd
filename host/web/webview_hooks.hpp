#pragma once

#include "context/support/http_message.hpp"
#include "host/web/scheme_responder.hpp"

#include <functional>
#include <string>
#include <vector>

namespace corvane::host {

// Which frames an initialization script is injected into.
enum class FrameScope { MainFrame, AllFrames };

// A script injected at document start into every page the web view loads.
struct InitScript {
    std::string source;
    FrameScope frames = FrameScope::MainFrame;
};

// Answers one request of a custom URI scheme. Runs on the UI thread; the responder may be handed to
// any thread and must be used exactly once (or released deliberately, see SchemeResponder).
using SchemeHandler = std::function<void(
    const std::string& webview_label, context::SchemeRequest request, SchemeResponder responder)>;

struct CustomScheme {
    std::string name;
    SchemeHandler handler;
};

// The local asset scheme every shell web view answers, and the page bridge's scheme.
inline constexpr const char* k_asset_scheme = "app";
inline constexpr const char* k_ipc_scheme = "ipc";

// Puts `asset` into `schemes`, unless a scheme of its name is listed already, so that the
// registration order is: the application's own schemes, then `app`, then `ipc`.
void add_asset_scheme(std::vector<CustomScheme>& schemes, CustomScheme asset);

// Decides a top-level navigation to `uri`: true allows it, false refuses it. UI thread.
using NavigationCallback = std::function<bool(const std::string& uri)>;

enum class PageLoadEvent { Started, Finished };
// Told about every committed ("started") and finished page load, with the web view's current URI.
using PageLoadCallback
    = std::function<void(const std::string& webview_label, PageLoadEvent event, const std::string& uri)>;

// A message posted by the page through window.ipc.postMessage: the web view's label, its current
// URI and the message as text. UI thread.
using ScriptMessageCallback = std::function<void(
    const std::string& webview_label, const std::string& uri, const std::string& message)>;

// What the layers above the host contribute to a web view: the page scripts, their custom
// schemes, the script-message channel and the policy callbacks.
struct WebviewHooks {
    // Installed in order, after the fixed window.ipc script.
    std::vector<InitScript> init_scripts;
    // Registered in order: the application's own schemes, the local asset scheme `app` (which the
    // window factory adds unless listed) and the page bridge's `ipc`.
    std::vector<CustomScheme> schemes;
    ScriptMessageCallback on_script_message; // optional
    NavigationCallback navigation_rule; // optional: without it every navigation is allowed
    PageLoadCallback on_page_load; // optional
};

} // namespace corvane::host
