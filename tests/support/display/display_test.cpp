/*
 * Puts real GTK windows and web views under test on the test's own thread, with no main loop
 * running by itself. The base fixture initialises GTK; one built on it drives a shell manager
 * whose queued tasks the test has to run, another holds a bare web view in a plain window. Loads,
 * scripts and queued tasks therefore progress only while a wait iterates the main context, and
 * each wait has a bound.
 */
#include "tests/support/display/display_test.hpp"

#include "context/config/build_context.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/web/webview_hooks.hpp"
#include "host/window/window_factory.hpp"
#include "tests/support/main_context.hpp"

namespace corvane::testing {

void DisplayTest::SetUp()
{
    // Set before GTK and WebKit start, and without overwriting, so a value from the caller's
    // environment wins.
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE); // Xvfb has no GPU
    // The suite runs a test under a display when its file is named *_display_test.cpp.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display: is the test file named *_display_test.cpp?";
    host::record_ui_thread();
}

GtkApplication* DisplayTest::application()
{
    // Made once per process and shared by the tests in it; if registration fails, the null is
    // remembered and later calls get it too.
    static GtkApplication* application = [] {
        GtkApplication* made = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
        return g_application_register(G_APPLICATION(made), nullptr, nullptr) ? made : nullptr;
    }();
    return application;
}

void ShellDisplayTest::SetUp()
{
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here to stop this one as well.
    ASSERT_NO_FATAL_FAILURE(DisplayTest::SetUp());
    ASSERT_NE(application(), nullptr);
    auto built = make_shell_context();
    ASSERT_TRUE(built.has_value()) << built.error().message;
    m_handle.emplace(std::make_shared<host::ShellManager>(
        std::make_shared<const context::ShellContext>(std::move(built).value()), host::LoopProxy(m_queue),
        application()));
    auto directory = TemporaryDirectory::create("corvane-display-test");
    ASSERT_TRUE(directory.has_value()) << directory.error().message;
    m_directory.emplace(std::move(directory).value());
    m_spec = context::main_window_spec();
    m_spec.url = context::CustomSchemeAddress { context::parse_url("about:blank").value() };
    // WebKit's network process lives as long as this process and may still be writing the web
    // views' data there when the directory goes: what it adds after the removal began stays behind.
    m_spec.data_directory = m_directory->path() / "data";
}

Result<context::ShellContext> ShellDisplayTest::make_shell_context()
{
    return context::build_context();
}

void ShellDisplayTest::TearDown()
{
    // GoogleTest calls TearDown even when SetUp stopped early, possibly before the manager was
    // made.
    if (!m_handle)
        return;
    for (const auto& window : m_handle->manager().windows()) {
        if (window->gtk_window())
            gtk_widget_destroy(GTK_WIDGET(window->gtk_window()));
    }
}

std::shared_ptr<host::HostWindow> ShellDisplayTest::create_window()
{
    auto window = host::create_window(*m_handle, m_spec, host::WebviewHooks {});
    EXPECT_TRUE(window.has_value()) << window.error().message;
    return window.has_value() ? *window : nullptr;
}

std::vector<host::LoopEvent> ShellDisplayTest::run_queued()
{
    std::vector<host::LoopEvent> others;
    // Runs until the queue is empty, so a task queued by another task still runs in this call.
    while (auto event = m_queue->pop()) {
        if (auto* task = std::get_if<host::UiTask>(&*event))
            task->run();
        else
            others.push_back(std::move(*event));
    }
    return others;
}

bool ShellDisplayTest::iterate_until(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    // Events taken out during the wait are held here and return to the queue only at the end, so a
    // condition that looks for them in m_queue can miss them.
    std::vector<host::LoopEvent> kept;
    bool held = testing::iterate_until(condition, bound, [&] {
        for (auto& event : run_queued())
            kept.push_back(std::move(event));
    });
    // The events that are no tasks go back in their order, for the test to read.
    for (auto& event : run_queued())
        kept.push_back(std::move(event));
    for (auto& event : kept)
        m_queue->push(std::move(event));
    return held;
}

void WebViewDisplayTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(DisplayTest::SetUp());
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(m_window), 640, 480);
    m_box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_container_add(GTK_CONTAINER(m_window), m_box);
    WebKitWebContext* context = web_context();
    m_view = WEBKIT_WEB_VIEW(context ? webkit_web_view_new_with_context(context) : webkit_web_view_new());
    gtk_box_pack_end(GTK_BOX(m_box), GTK_WIDGET(m_view), TRUE, TRUE, 0);
    // GLib sets m_view to null when the view is finalised, which is how TearDown knows whether it
    // still exists.
    g_object_add_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
    gtk_widget_show_all(m_window);
}

void WebViewDisplayTest::TearDown()
{
    // Removed first because a view that outlives the window through another reference would later
    // write its null into a fixture that is gone.
    if (m_view)
        g_object_remove_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
    if (m_window)
        gtk_widget_destroy(m_window);
    m_window = nullptr;
}

void WebViewDisplayTest::load_html_and_wait(const std::string& html, const std::string& base_uri)
{
    load_and_wait([&] { webkit_web_view_load_html(m_view, html.c_str(), base_uri.c_str()); });
}

void WebViewDisplayTest::load_uri_and_wait(const std::string& uri)
{
    load_and_wait([&] { webkit_web_view_load_uri(m_view, uri.c_str()); });
}

void WebViewDisplayTest::load_and_wait(const std::function<void()>& start_loading)
{
    bool finished = false;
    // Connected before loading starts so the finish cannot be missed. WebKit reports FINISHED
    // after a failed load too, so a completed wait does not prove that the page arrived.
    gulong handler = g_signal_connect(m_view, "load-changed",
        G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer done) {
            if (event == WEBKIT_LOAD_FINISHED)
                *static_cast<bool*>(done) = true;
        }),
        &finished);
    start_loading();
    EXPECT_TRUE(testing::iterate_until([&] { return finished; }, k_wait_bound)) << "the page did not load";
    // The handler holds the address of a local variable, so it must go before this function
    // returns, also after a timeout.
    g_signal_handler_disconnect(m_view, handler);
}

std::optional<nlohmann::json> WebViewDisplayTest::evaluate(const std::string& script)
{
    struct Outcome {
        bool done = false;
        std::optional<nlohmann::json> value;
    } outcome;
    // The null world name selects the page's own script world, so the script sees the page's
    // globals.
    webkit_web_view_evaluate_javascript(
        m_view, script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            auto& out = *static_cast<Outcome*>(data);
            // Set before the result is examined, so a script that throws ends the wait at once and
            // leaves the value empty.
            out.done = true;
            JSCValue* value
                = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
            if (!value)
                return;
            context::GCharPtr text(jsc_value_to_json(value, 0));
            // A result with no JSON text, such as undefined, becomes a JSON null, distinct from
            // the empty optional of a failed script; "1 + 1" gives 2.
            out.value = nlohmann::json::parse(text ? text.get() : "null");
            g_object_unref(value);
        },
        &outcome);
    EXPECT_TRUE(testing::iterate_until([&] { return outcome.done; }, k_wait_bound)) << script;
    return outcome.value;
}

} // namespace corvane::testing
