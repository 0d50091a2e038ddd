#pragma once

#include "bench/floor/floor_commands.hpp"

#include <webkit2/webkit2.h>

namespace corvane::bench {

// The two page-to-program paths of the floor, wired the way the shell wires its own: the custom
// scheme "ipc" (registered as secure on the web context, answered with status 200, the result as
// the body and "Shell-Response"), and the script message handler "ipc" (answered by evaluating a
// callback script in the page).
class FloorTransport {
public:
    // Registers the scheme on `context` and the message handler on `content`. `webview` is not
    // owned: the transport lives as long as the program, and the view as long as its window.
    FloorTransport(WebKitWebContext* context, WebKitUserContentManager* content, WebKitWebView* webview);
    FloorTransport(const FloorTransport&) = delete;
    FloorTransport& operator=(const FloorTransport&) = delete;

private:
    static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
    static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self);

    void answer_scheme_request(WebKitURISchemeRequest* request);
    void answer_message(const std::string& text);
    void evaluate(const std::string& script);

    FloorCommands m_commands;
    WebKitWebView* m_webview;
};

} // namespace corvane::bench
