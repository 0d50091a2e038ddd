/*
 * Connects the page to FloorCommands over two roads: requests to the ipc scheme and messages
 * posted to the ipc script handler. Both turn what arrives into a key and a payload, run the
 * command, and evaluate its script before answering. A scheme request is answered with an
 * HTTP-like response, a message with a script that calls the page's callback. Both roads share one
 * FloorCommands, so an image or listener made over one is visible to the other.
 */
#include "bench/floor/floor_transport.hpp"

#include <libsoup/soup.h>

#include <array>
#include <memory>
#include <string>

namespace corvane::bench {

namespace {

ByteBuffer read_body(WebKitURISchemeRequest* request)
{
    ByteBuffer body;
    g_autoptr(GInputStream) stream = webkit_uri_scheme_request_get_http_body(request);
    if (!stream)
        return body;
    std::array<std::uint8_t, 64 * 1024> chunk {};
    for (;;) {
        // Zero marks the end of the stream and a negative count an error; either ends the loop
        // with the bytes read so far.
        const gssize count = g_input_stream_read(stream, chunk.data(), chunk.size(), nullptr, nullptr);
        if (count <= 0)
            break;
        body.insert(body.end(), chunk.begin(), chunk.begin() + count);
    }
    return body;
}

// The command key is the path after its "/", percent-encoded by the page.
std::string command_key(WebKitURISchemeRequest* request)
{
    const char* path = webkit_uri_scheme_request_get_path(request);
    // "/plugin%3Aapp%7Cversion" becomes "plugin:app|version". A malformed escape yields null,
    // hence the empty key below, which no command matches.
    g_autofree char* key = g_uri_unescape_string(path && *path == '/' ? path + 1 : "", nullptr);
    return key ? key : "";
}

bool is_binary(WebKitURISchemeRequest* request)
{
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* type = headers ? soup_message_headers_get_one(headers, "Content-Type") : nullptr;
    // A prefix test, so a type followed by parameters still counts as binary.
    return type && g_str_has_prefix(type, "application/octet-stream");
}

// The status is 200 even for a failed command; the page tells success from failure by the
// Shell-Response header. A null verdict marks the answer to a preflight, which permits request
// headers instead.
void finish(WebKitURISchemeRequest* request, GBytes* body, const char* content_type, const char* verdict)
{
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(body);
    g_autoptr(WebKitURISchemeResponse) response
        = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    if (content_type) {
        webkit_uri_scheme_response_set_content_type(response, content_type);
        soup_message_headers_append(headers, "Content-Type", content_type);
    }
    if (verdict)
        soup_message_headers_append(headers, "Shell-Response", verdict);
    else
        soup_message_headers_append(headers, "Access-Control-Allow-Headers", "*");
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    // Without this a cross-origin page could not read the verdict header.
    soup_message_headers_append(headers, "Access-Control-Expose-Headers", "Shell-Response");
    webkit_uri_scheme_response_set_http_headers(response, headers); // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
}

// WebKit may read the body after the handler has returned and its answer is gone, so the bytes own
// what they point to. The free function receives the last argument, the heap object, and not the
// data pointer.
GBytes* bytes_of(const FloorAnswer& answer)
{
    if (answer.kind != FloorAnswer::Kind::Bytes) {
        auto* text = new std::string(answer.json);
        return g_bytes_new_with_free_func(
            text->data(), text->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, text);
    }
    // Copies only the shared pointer; the pixels themselves stay where they are.
    auto* holder = new std::shared_ptr<const ByteBuffer>(answer.bytes);
    return g_bytes_new_with_free_func((*holder)->data(), (*holder)->size(),
        [](gpointer data) { delete static_cast<std::shared_ptr<const ByteBuffer>*>(data); }, holder);
}

// The page-side value of an answer delivered through an evaluated script.
std::string script_value(const FloorAnswer& answer)
{
    if (answer.kind != FloorAnswer::Kind::Bytes)
        return answer.json;
    // Bytes have to travel as source text here: 1 and 2 become new Uint8Array([1,2]).buffer, so
    // the page receives an ArrayBuffer.
    return "new Uint8Array(" + nlohmann::json(*answer.bytes).dump() + ").buffer";
}

} // namespace

FloorTransport::FloorTransport(
    WebKitWebContext* context, WebKitUserContentManager* content, WebKitWebView* webview)
    : m_webview(webview)
{
    // Lets a page loaded over HTTPS call the scheme without being blocked for mixed content.
    webkit_security_manager_register_uri_scheme_as_secure(
        webkit_web_context_get_security_manager(context), "ipc");
    // WebKit keeps the raw this for both callbacks and no destroy notifier is given, so the object
    // must stay at this address for as long as either can fire.
    webkit_web_context_register_uri_scheme(context, "ipc", on_scheme_request, this, nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "ipc");
    g_signal_connect(content, "script-message-received::ipc", G_CALLBACK(on_script_message), this);
}

void FloorTransport::on_scheme_request(WebKitURISchemeRequest* request, gpointer self)
{
    static_cast<FloorTransport*>(self)->answer_scheme_request(request);
}

void FloorTransport::on_script_message(
    WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self)
{
    JSCValue* value = webkit_javascript_result_get_js_value(message);
    g_autofree char* text = value ? jsc_value_to_string(value) : nullptr;
    try {
        static_cast<FloorTransport*>(self)->answer_message(text ? text : "");
    } catch (const std::exception&) {
        // A malformed message gets no answer; nothing may unwind through WebKit.
    }
}

void FloorTransport::answer_scheme_request(WebKitURISchemeRequest* request)
{
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // The preflight of a cross-origin request only asks for permission, so it is answered without
    // running a command.
    if (g_strcmp0(method, "OPTIONS") == 0) {
        g_autoptr(GBytes) empty = g_bytes_new_static("", 0);
        finish(request, empty, nullptr, nullptr);
        return;
    }
    // The payload only views this buffer, so the buffer must outlive the run call.
    const ByteBuffer body = read_body(request);
    FloorPayload payload;
    if (is_binary(request)) {
        payload.is_binary = true;
        payload.bytes = body;
    } else {
        payload.json_text = std::string_view(reinterpret_cast<const char*>(body.data()), body.size());
    }
    const FloorAnswer answer = m_commands.run(command_key(request), payload);
    if (!answer.script.empty())
        evaluate(answer.script);
    g_autoptr(GBytes) bytes = bytes_of(answer);
    finish(request, bytes,
        answer.kind == FloorAnswer::Kind::Bytes ? "application/octet-stream" : "application/json",
        answer.kind == FloorAnswer::Kind::Error ? "error" : "ok");
}

void FloorTransport::answer_message(const std::string& text)
{
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so falls
    // out at the check below. Without a numeric callback there would be nowhere to send an answer.
    const auto message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()
        || !message.contains("callback") || !message["callback"].is_number_unsigned())
        return;
    // The payload goes back to text because commands parse their own arguments. It needs a named
    // string, since json_text only views it. A missing payload becomes the text null, not an empty
    // one.
    const std::string arguments = message.value("payload", nlohmann::json()).dump();
    FloorPayload payload;
    payload.json_text = arguments;
    const FloorAnswer answer = m_commands.run(message["cmd"].get<std::string>(), payload);
    if (!answer.script.empty())
        evaluate(answer.script);
    // A failure goes to the page's error callback, with 0 when the message names none; a success
    // goes to the callback checked above.
    const auto callback = answer.kind == FloorAnswer::Kind::Error ? message.value("error", 0U)
                                                                  : message["callback"].get<std::uint32_t>();
    evaluate("window.__floorRunCallback(" + std::to_string(callback) + ", " + script_value(answer) + ")");
}

void FloorTransport::evaluate(const std::string& script)
{
    // The length is passed explicitly. With no completion callback the script's result and any
    // error in it are dropped, and the null world name selects the page's own world, where its
    // global functions live.
    webkit_web_view_evaluate_javascript(m_webview, script.data(), static_cast<gssize>(script.size()), nullptr,
        nullptr, nullptr, nullptr, nullptr);
}

} // namespace corvane::bench
