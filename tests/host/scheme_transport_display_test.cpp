// The custom-scheme transport under a real web view: what a page's fetch sees when its request is
// answered, dropped unanswered (on the UI thread or another) or refused for its body, and that a
// bridge-sized body arrives whole.
#include "context/support/glib_ptr.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/web/request_body_reader.hpp"
#include "host/web/scheme_transport.hpp"
#include "tests/support/display/display_test.hpp"
#include "tests/support/log_guard.hpp"
#include "tests/support/main_context.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace corvane::host {
namespace {

using corvane::testing::iterate_until;
using corvane::testing::k_wait_bound;

constexpr const char* k_scheme = "probe";
constexpr std::size_t k_bridge_body = 4u * 1024u * 1024u;

// What the page's fetch ended with: the response text, or the rejection's message.
struct FetchOutcome {
    bool done = false;
    std::optional<std::string> text;
    std::optional<std::string> failure;
};

class SchemeTransportInWebKit : public corvane::testing::WebViewDisplayTest {
protected:
    WebKitWebContext* web_context() override
    {
        if (!m_web_context) {
            m_web_context = context::GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_ephemeral());
            register_scheme(m_web_context.get(), k_scheme);
            // The page's own origin is on the scheme, so its fetches are same-origin.
            webkit_security_manager_register_uri_scheme_as_cors_enabled(
                webkit_web_context_get_security_manager(m_web_context.get()), k_scheme);
        }
        return m_web_context.get();
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WebViewDisplayTest::SetUp());
        g_object_set_data_full(G_OBJECT(m_view), k_webview_label_key, g_strdup("probe-view"), g_free);
        attach_scheme_handler(m_view,
            CustomScheme { k_scheme,
                [this](const std::string& label, context::SchemeRequest request, SchemeResponder responder) {
                    ++m_requests;
                    m_handler(label, std::move(request), std::move(responder));
                } });
        ASSERT_NO_FATAL_FAILURE(load_html_and_wait("<!doctype html><p>probe</p>", "probe://localhost/"));
    }

    // POSTs `size` bytes (byte i is i mod 251) to probe://localhost/echo from the page.
    FetchOutcome post_from_page(std::size_t size)
    {
        const std::string body
            = "const bytes = new Uint8Array(size);"
              "for (let i = 0; i < size; ++i) bytes[i] = i % 251;"
              "try {"
              "  const response = await fetch('probe://localhost/echo', { method: 'POST', body: bytes });"
              "  return { text: await response.text() };"
              "} catch (error) { return { failure: String(error) }; }";
        GVariantBuilder arguments;
        g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&arguments, "{sv}", "size", g_variant_new_double(static_cast<double>(size)));
        // WebKit reads the arguments without taking the floating reference: it stays ours.
        context::GVariantPtr owned_arguments(g_variant_ref_sink(g_variant_builder_end(&arguments)));
        FetchOutcome outcome;
        webkit_web_view_call_async_javascript_function(
            m_view, body.c_str(), -1, owned_arguments.get(), nullptr, nullptr, nullptr,
            [](GObject* view, GAsyncResult* result, gpointer data) {
                auto& out = *static_cast<FetchOutcome*>(data);
                out.done = true;
                JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                    WEBKIT_WEB_VIEW(view), result, nullptr);
                if (!value)
                    return;
                for (const char* key : { "text", "failure" }) {
                    JSCValue* field = jsc_value_object_get_property(value, key);
                    if (jsc_value_is_string(field)) {
                        context::GCharPtr text(jsc_value_to_string(field));
                        (std::string(key) == "text" ? out.text : out.failure) = text.get();
                    }
                    g_object_unref(field);
                }
                g_object_unref(value);
            },
            &outcome);
        EXPECT_TRUE(iterate_until([&] { return outcome.done; }, k_wait_bound))
            << "the page's fetch never ended";
        return outcome;
    }

    static context::SchemeResponse text_response(std::string text)
    {
        context::SchemeResponse response;
        response.headers.append("Content-Type", "text/plain");
        response.body.assign(text.begin(), text.end());
        return response;
    }

    context::GObjectPtr<WebKitWebContext> m_web_context;
    SchemeHandler m_handler;
    int m_requests = 0;
};

TEST_F(SchemeTransportInWebKit, ABridgeSizedBodyArrivesWholeAndUnchanged)
{
    // That the UI thread runs its other work between the chunks is the reader's own test; here the
    // body comes through WebKit's real request stream.
    bool intact = false;
    m_handler = [&](const std::string& label, context::SchemeRequest request, SchemeResponder responder) {
        intact = request.body.size() == k_bridge_body;
        for (std::size_t i = 0; intact && i < request.body.size(); ++i)
            intact = request.body[i] == i % 251;
        std::move(responder).respond(text_response(label + ":" + std::to_string(request.body.size())));
    };
    FetchOutcome outcome = post_from_page(k_bridge_body);

    EXPECT_EQ(m_requests, 1);
    EXPECT_EQ(outcome.text, "probe-view:" + std::to_string(k_bridge_body)) << outcome.failure.value_or("");
    EXPECT_TRUE(intact) << "the body reached the handler changed";
}

TEST_F(SchemeTransportInWebKit, ADroppedResponderFailsThePagesFetch)
{
    m_handler = [](const std::string&, context::SchemeRequest, SchemeResponder responder) {
        SchemeResponder dropped = std::move(responder); // goes out of scope unanswered
    };
    {
        testing::ExpectedLog drop_reported(G_LOG_LEVEL_CRITICAL);
        FetchOutcome outcome = post_from_page(16);
        EXPECT_EQ(m_requests, 1);
        EXPECT_FALSE(outcome.text.has_value()) << *outcome.text;
        EXPECT_TRUE(outcome.failure.has_value()) << "the page's fetch was not failed";
    }

    // The web view goes on answering after a dropped request.
    m_handler = [](const std::string&, context::SchemeRequest, SchemeResponder responder) {
        std::move(responder).respond(text_response("again"));
    };
    EXPECT_EQ(post_from_page(16).text, "again");
}

TEST_F(SchemeTransportInWebKit, AnAnswerOrADropOnAnotherThreadReachesThePage)
{
    // An answer given on the UI thread is applied at once; one from elsewhere must travel there.
    std::thread worker;
    bool answer = true;
    m_handler = [&](const std::string& label, context::SchemeRequest, SchemeResponder responder) {
        worker = std::thread([label, answer, responder = std::move(responder)]() mutable {
            if (answer)
                std::move(responder).respond(text_response("from a worker to " + label));
            // Otherwise the responder is dropped here, unanswered.
        });
    };
    FetchOutcome answered = post_from_page(16);
    if (worker.joinable())
        worker.join();
    EXPECT_EQ(answered.text, "from a worker to probe-view") << answered.failure.value_or("");

    answer = false;
    testing::ExpectedLog drop_reported(G_LOG_LEVEL_CRITICAL); // by the worker
    FetchOutcome dropped = post_from_page(16);
    if (worker.joinable())
        worker.join();
    EXPECT_FALSE(dropped.text.has_value()) << *dropped.text;
    EXPECT_TRUE(dropped.failure.has_value()) << "the page's fetch was not failed";
    EXPECT_EQ(m_requests, 2);
}

TEST_F(SchemeTransportInWebKit, ABodyThatCannotBeReadWholeNeverReachesTheHandler)
{
    m_handler = [](const std::string&, context::SchemeRequest, SchemeResponder responder) {
        std::move(responder).respond(text_response("handled"));
    };
    FetchOutcome outcome = post_from_page(k_request_body_limit + 1);
    EXPECT_EQ(m_requests, 0) << "a body over the limit was handed on";
    EXPECT_FALSE(outcome.text.has_value()) << *outcome.text;
    EXPECT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(post_from_page(16).text, "handled");
    EXPECT_EQ(m_requests, 1);
}

} // namespace
} // namespace corvane::host
