#include "host/web/scheme_transport.hpp"

#include "context/support/glib_ptr.hpp"
#include "context/support/http_text.hpp"
#include "context/support/url.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/web/request_body_reader.hpp"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>

namespace corvane::host {

namespace {

constexpr const char* k_handlers_key = "corvane-scheme-handlers";
constexpr const char* k_could_not_create = "Internal server error: could not create request.";

using HandlerTable = std::map<std::string, SchemeHandler, std::less<>>;

void finish_with_error(WebKitURISchemeRequest* request, GQuark domain, const char* message)
{
    context::GErrorPtr error(g_error_new_literal(domain, 0, message));
    webkit_uri_scheme_request_finish_error(request, error.get());
}

// WebKit's request object is not thread-safe, so its last reference must be dropped on the UI
// thread even when the responder dies on a worker.
struct PendingRequest {
    context::GObjectPtr<WebKitURISchemeRequest> request;
};

using PendingHold = std::shared_ptr<PendingRequest>;

PendingHold hold_on_ui(WebKitURISchemeRequest* request)
{
    return PendingHold(new PendingRequest { context::GObjectPtr<WebKitURISchemeRequest>::retain(request) },
        [](PendingRequest* pending) { ui::run_now_or_soon([pending] { delete pending; }); });
}

// The handler table is object data of its web view, looked up by quark: a lookup by name takes
// GLib's global quark lock.
GQuark handlers_quark()
{
    static const GQuark quark = g_quark_from_static_string(k_handlers_key);
    return quark;
}

void apply_response(WebKitURISchemeRequest* request, context::SchemeResponse response)
{
    const auto length = static_cast<gint64>(response.body.size());
    auto* body = new std::vector<std::uint8_t>(std::move(response.body));
    context::GBytesPtr bytes(g_bytes_new_with_free_func(
        body->data(), body->size(),
        [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, body));
    context::GObjectPtr<GInputStream> stream
        = context::GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto answer = context::GObjectPtr<WebKitURISchemeResponse>::adopt(
        webkit_uri_scheme_response_new(stream.get(), length));
    webkit_uri_scheme_response_set_status(answer.get(), response.status, nullptr);
    if (auto content_type = response_content_type(response.headers))
        webkit_uri_scheme_response_set_content_type(answer.get(), content_type->c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers.fields()) {
        // libsoup refuses (with a warning) what HTTP could not carry; leave such fields out quietly.
        if (context::is_http_token(name) && context::is_http_field_value(value))
            soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(answer.get(), headers); // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

struct RequestParts {
    std::string uri;
    std::optional<std::string> method;
    std::vector<std::pair<std::string, std::string>> headers;
};

RequestParts request_parts(WebKitURISchemeRequest* request, const char* uri)
{
    RequestParts parts { uri, std::nullopt, {} };
    if (const char* reported = webkit_uri_scheme_request_get_http_method(request))
        parts.method = reported;
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        // Iterated here rather than through a foreach callback, so a failed allocation unwinds
        // through C++ frames only; counted first, so the fields are copied once.
        SoupMessageHeadersIter iter;
        const char* name = nullptr;
        const char* value = nullptr;
        std::size_t count = 0;
        soup_message_headers_iter_init(&iter, headers);
        while (soup_message_headers_iter_next(&iter, &name, &value))
            ++count;
        parts.headers.reserve(count);
        soup_message_headers_iter_init(&iter, headers);
        while (soup_message_headers_iter_next(&iter, &name, &value))
            parts.headers.emplace_back(name, value);
    }
    return parts;
}

// Ends the request with the handler's answer, or with a load error when it was dropped. UI thread.
void finish_pending(const PendingHold& pending, std::optional<context::SchemeResponse> response)
{
    if (response)
        apply_response(pending->request.get(), std::move(*response));
    else
        finish_with_error(pending->request.get(), G_IO_ERROR, "request dropped without an answer");
}

// Hands the complete request to the requesting web view's handler for `scheme`. UI thread.
void dispatch(
    PendingHold pending, const std::string& scheme, RequestParts parts, std::vector<std::uint8_t> body)
{
    WebKitURISchemeRequest* request = pending->request.get();
    auto built = make_scheme_request(
        std::move(parts.uri), std::move(parts.method), std::move(parts.headers), std::move(body));
    WebKitWebView* webview = webkit_uri_scheme_request_get_web_view(request);
    const char* label = webview ? webview_label(webview) : nullptr;
    auto* table = webview
        ? static_cast<HandlerTable*>(g_object_get_qdata(G_OBJECT(webview), handlers_quark()))
        : nullptr;
    auto handler = table ? table->find(scheme) : HandlerTable::iterator {};
    if (!built || !label || !table || handler == table->end()) {
        finish_with_error(request, G_URI_ERROR, k_could_not_create);
        return;
    }

    SchemeResponder responder(
        [pending = std::move(pending)](std::optional<context::SchemeResponse> response) {
            ui::run_now_or_soon([pending, response = std::move(response)]() mutable {
                finish_pending(pending, std::move(response));
            });
        });
    try {
        handler->second(label, std::move(built).value(), std::move(responder));
    } catch (...) {
        // The responder, if the handler still held it, was dropped while unwinding and ended the request.
    }
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data)
{
    const std::string& scheme = *static_cast<const std::string*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    if (!uri) {
        finish_with_error(request, G_FILE_ERROR, "Could not get uri.");
        return;
    }
    try {
        RequestParts parts = request_parts(request, uri);
        auto stream
            = context::GObjectPtr<GInputStream>::adopt(webkit_uri_scheme_request_get_http_body(request));
        if (!stream) {
            dispatch(hold_on_ui(request), scheme, std::move(parts), {});
            return;
        }
        // The body arrives without blocking the UI thread; the request waits for it, held here.
        read_request_body(stream.get(),
            [pending = hold_on_ui(request), scheme, parts = std::move(parts)](
                Result<std::vector<std::uint8_t>> body) mutable {
                if (!body)
                    finish_with_error(pending->request.get(), G_IO_ERROR, body.error().message.c_str());
                else
                    dispatch(std::move(pending), scheme, std::move(parts), std::move(body).value());
            });
    } catch (...) {
        // Allocation failed while building the request: it ends as one that could not be created.
        finish_with_error(request, G_URI_ERROR, k_could_not_create);
    }
}

} // namespace

const char* webview_label(WebKitWebView* webview)
{
    // By quark: a lookup by name takes GLib's global quark lock, on every page command.
    static const GQuark quark = g_quark_from_static_string(k_webview_label_key);
    return static_cast<const char*>(g_object_get_qdata(G_OBJECT(webview), quark));
}

void register_scheme(WebKitWebContext* web_context, const std::string& name)
{
    webkit_security_manager_register_uri_scheme_as_secure(
        webkit_web_context_get_security_manager(web_context), name.c_str());
    webkit_web_context_register_uri_scheme(web_context, name.c_str(), guarded<on_scheme_request>,
        new std::string(name), [](gpointer data) { delete static_cast<std::string*>(data); });
}

void attach_scheme_handler(WebKitWebView* webview, CustomScheme scheme)
{
    auto* table = static_cast<HandlerTable*>(g_object_get_qdata(G_OBJECT(webview), handlers_quark()));
    if (!table) {
        table = new HandlerTable;
        g_object_set_qdata_full(G_OBJECT(webview), handlers_quark(), table,
            [](gpointer data) { delete static_cast<HandlerTable*>(data); });
    }
    (*table)[std::move(scheme.name)] = std::move(scheme.handler);
}

Result<context::SchemeRequest> make_scheme_request(std::string uri, std::optional<std::string> method,
    std::vector<std::pair<std::string, std::string>> headers, std::vector<std::uint8_t> body)
{
    // Built only on failure: every page command comes through here.
    const auto could_not_create = [] { return Error(k_could_not_create); };
    // WebKit's address of a bridge request has the simple shape; others take the full parse.
    if (!context::simple_path_segment(uri) && !context::parse_url(uri))
        return could_not_create();
    context::SchemeRequest request;
    request.uri = std::move(uri);
    if (method) {
        if (!context::is_http_token(*method))
            return could_not_create();
        request.method = std::move(*method);
    }
    for (const auto& [name, value] : headers) {
        if (!context::is_http_token(name) || !context::is_http_field_value(value))
            return could_not_create();
    }
    request.headers = context::HttpHeaders(std::move(headers));
    request.body = std::move(body);
    return request;
}

std::optional<std::string> response_content_type(const context::HttpHeaders& headers)
{
    auto value = headers.get("Content-Type");
    if (!value || value->empty() || !context::is_ascii_field_text(*value))
        return std::nullopt;
    return std::string(*value);
}

} // namespace corvane::host
