#include "bridge/core/events/event_scripts.hpp"
#include "bridge/groups/event_group.hpp"
#include "context/support/glib_ptr.hpp"

#include <jsc/jsc.h>

#include <gtest/gtest.h>
#include <string>

namespace corvane::bridge {
namespace {

TEST(DispatchScript, IsTheDispatchCallWithNamePayloadAndIds)
{
    // The name goes in between single quotes, while the payload is already JSON and goes in
    // unquoted, as an object literal.
    EXPECT_EQ(dispatch_script("shell://resize", R"({"width":1200,"height":800})", { 0, 7 }),
        "(function () { const fn = window['__internal_unstable_listeners_function_id__']; fn && "
        "fn({event: 'shell://resize', payload: {\"width\":1200,\"height\":800}}, [0,7]) })()");
    // The largest 32-bit unsigned id; held as a signed 32-bit number it would be written as -1.
    EXPECT_EQ(dispatch_script("", "null", { 4294967295u }),
        "(function () { const fn = window['__internal_unstable_listeners_function_id__']; fn && "
        "fn({event: '', payload: null}, [4294967295]) })()");
}

TEST(DispatchScript, APayloadThatNamesAPlaceholderIsInsertedAsItIs)
{
    // The payload holds text that looks like the template's own placeholders. Filling in the ids
    // after the payload over the whole text would replace that part as well and change what the
    // page receives.
    EXPECT_EQ(dispatch_script("x", R"("__TEMPLATE_ids__ __TEMPLATE_event__")", { 1 }),
        "(function () { const fn = window['__internal_unstable_listeners_function_id__']; fn && "
        "fn({event: 'x', payload: \"__TEMPLATE_ids__ __TEMPLATE_event__\"}, [1]) })()");
}

// A page without a display: a JavaScriptCore context whose global object stands for `window`,
// with a bridge object that records the callbacks the event scripts run.
class Page {
public:
    Page()
        : m_context(context::GObjectPtr<JSCContext>::adopt(jsc_context_new()))
    {
        // The bridge copies the data through JSON, so `calls` keeps it as it was at the time of
        // the call, even if the event object is changed later.
        run("var window = globalThis; var calls = []; var unregistered = [];"
            "window.__SHELL_INTERNALS__ = {"
            "  runCallback: function (id, data) { calls.push([id, JSON.parse(JSON.stringify(data))]); },"
            "  unregisterCallback: function (id) { unregistered.push(id); } };");
    }

    // Runs `script`; the test fails when it throws.
    void run(std::string_view script)
    {
        // The evaluation returns a reference that the caller owns. It is adopted so that it gets
        // released, although its value is not used here.
        context::GObjectPtr<JSCValue> result = context::GObjectPtr<JSCValue>::adopt(
            jsc_context_evaluate(m_context.get(), script.data(), script.size()));
        // The context keeps an exception until it is cleared, so without the clearing a later
        // `run` could report this one again for a script that worked.
        if (JSCException* exception = jsc_context_get_exception(m_context.get())) {
            ADD_FAILURE() << "script threw: " << jsc_exception_get_message(exception) << "\n" << script;
            jsc_context_clear_exception(m_context.get());
        }
    }

    // `expression` as JSON text.
    std::string json(std::string_view expression)
    {
        std::string script = "JSON.stringify(" + std::string(expression) + ")";
        context::GObjectPtr<JSCValue> result = context::GObjectPtr<JSCValue>::adopt(
            jsc_context_evaluate(m_context.get(), script.data(), script.size()));
        // The string is newly allocated and has to be freed, which `GCharPtr` does after the
        // return value has been copied from it.
        context::GCharPtr text(jsc_value_to_string(result.get()));
        return text ? text.get() : "";
    }

    void install_event_scripts()
    {
        run(event_dispatch_function_script());
        // The page script needs no hub and no shell handle, so a group built without arguments is
        // enough to get it.
        run(EventGroup().page_script());
    }

private:
    context::GObjectPtr<JSCContext> m_context;
};

TEST(EventPageScripts, ListenersRegisteredByTheShellReceiveDispatchedEvents)
{
    Page page;
    page.install_event_scripts();
    page.run(listen_script({ "main", "cart:updated", EventTarget::any(), 3 }, 1001));
    page.run(listen_script({ "main", "cart:updated", EventTarget::window("main"), 5 }, 1002));

    // Id 9 has no listener in this page (a listener of a page that was reloaded): skipped.
    page.run(dispatch_script("cart:updated", R"({"items":2})", { 3, 9, 5 }));
    // The handler number picks the callback and the listener's id travels in the event: id 3 calls
    // 1001 and id 5 calls 1002, in the order of the list. The page doesn't match targets again, so
    // the Window listener is called because its id is listed.
    EXPECT_EQ(page.json("calls"),
        R"([[1001,{"event":"cart:updated","payload":{"items":2},"id":3}],)"
        R"([1002,{"event":"cart:updated","payload":{"items":2},"id":5}]])");
}

TEST(EventPageScripts, TheRegistryHasNoPrototypeAndIsDefinedWithAValueOnly)
{
    Page page;
    page.install_event_scripts();
    // An ordinary object already has a "constructor" through its prototype. With this event name,
    // a registry that had a prototype would find that function instead of an empty place for
    // listeners.
    page.run(listen_script({ "main", "constructor", EventTarget::webview("main"), 0 }, 77));

    const std::string registry = "window.__internal_unstable_listeners_object_id__";
    // The value prints as `{}` although a listener is registered, because its entry is not
    // enumerable and `JSON.stringify` leaves such entries out.
    EXPECT_EQ(
        page.json("Object.getOwnPropertyDescriptor(window, '__internal_unstable_listeners_object_id__')"),
        R"({"value":{},"writable":false,"enumerable":false,"configurable":false})");
    EXPECT_EQ(page.json("Object.getPrototypeOf(" + registry + ") === null"), "true");
    EXPECT_EQ(page.json("Object.getPrototypeOf(" + registry + ".constructor) === null"), "true");
    EXPECT_EQ(
        page.json("Object.getOwnPropertyDescriptor(" + registry + ", 'constructor').configurable"), "false");
    // The entry of a single listener is configurable, unlike the registry and the entry of the
    // event name. JavaScript refuses to delete a property that is not, and a listener has to be
    // removable.
    EXPECT_EQ(page.json("Object.getOwnPropertyDescriptor(" + registry + ".constructor, '0')"),
        R"({"value":{"target":{"kind":"Webview","label":"main"},"handlerId":77},"writable":false,)"
        R"("enumerable":false,"configurable":true})");
    // Just the three flags are compared here, since functions can't be written as JSON.
    for (const char* global :
        { "__internal_unstable_listeners_function_id__", "__SHELL_EVENT_PLUGIN_INTERNALS__" })
        EXPECT_EQ(
            page.json("(({ writable, enumerable, configurable }) => [writable, enumerable, configurable])("
                      "Object.getOwnPropertyDescriptor(window, '"
                + std::string(global) + "'))"),
            "[false,false,false]")
            << global;
}

TEST(EventPageScripts, UnregisterListenerDropsTheListenerAndItsCallback)
{
    Page page;
    page.install_event_scripts();
    page.run(listen_script({ "main", "e", EventTarget::any(), 1 }, 501));
    page.run(listen_script({ "main", "e", EventTarget::any(), 2 }, 502));

    page.run("window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('e', 1)");
    // Unknown names and ids are no error.
    page.run("window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('e', 1)");
    page.run("window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('never', 8)");
    // Handler 501 is listed once although its listener was removed twice, so the repeated call did
    // not release a callback again.
    EXPECT_EQ(page.json("unregistered"), "[501]");

    // Names the removed id 1 along with 2, as a dispatch may when the page has dropped a listener;
    // the missing one is passed over and 502 is still called.
    page.run(dispatch_script("e", "null", { 1, 2 }));
    EXPECT_EQ(page.json("calls"), R"([[502,{"event":"e","payload":null,"id":2}]])");
}

TEST(EventPageScripts, DispatchBeforeAnyListenIsHarmless)
{
    Page page;
    page.install_event_scripts();
    // The dispatch function is installed, but no listen script has run, so it must cope with an
    // event name that has no entry yet.
    page.run(dispatch_script("shell://focus", "null", { 0 }));
    EXPECT_EQ(page.json("calls"), "[]");
}

TEST(EventPageScripts, WithoutTheDispatchFunctionTheDispatchScriptDoesNothing)
{
    Page page;
    // Nothing is installed, so `fn` is undefined and the `fn &&` in the script stops before the
    // call. Without that guard the script would throw, and `run` would fail the test.
    page.run(dispatch_script("shell://focus", "null", { 0 }));
    EXPECT_EQ(page.json("calls"), "[]");
}

} // namespace
} // namespace corvane::bridge
