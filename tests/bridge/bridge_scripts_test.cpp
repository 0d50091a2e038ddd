/*
 * Checks the scripts a web view receives, as text and, where syntax matters, through
 * JavaScriptCore's syntax check. The template renderer is tested first, since leftover
 * placeholders in the finished scripts are looked for later. The middle tests pin the install
 * order, where the invoke key may appear, the contents of the core bundle and the quoting of
 * labels. The last one covers the scripts that command groups add.
 */
#include "bridge/core/scripts/bridge_scripts.hpp"
#include "bridge/core/scripts/group_scripts.hpp"
#include "bridge/core/scripts/script_template.hpp"

#include <jsc/jsc.h>

#include <gtest/gtest.h>
#include <string>

namespace corvane::bridge {
namespace {

constexpr const char* k_key = "0123456789abcdefghij";

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" is found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Whether JavaScriptCore accepts `script` as a classic script.
std::string syntax_error(const std::string& script)
{
    // The script is parsed but not run, so page objects it refers to need not exist in this bare
    // context. An empty return value means the syntax was accepted.
    JSCContext* context = jsc_context_new();
    JSCException* exception = nullptr;
    JSCCheckSyntaxResult result = jsc_context_check_syntax(context, script.c_str(),
        static_cast<gssize>(script.size()), JSC_CHECK_SYNTAX_MODE_SCRIPT, nullptr, 1, &exception);
    std::string message;
    if (result != JSC_CHECK_SYNTAX_RESULT_SUCCESS)
        message = exception ? jsc_exception_report(exception) : "syntax error";
    if (exception)
        g_object_unref(exception);
    g_object_unref(context);
    return message;
}

TEST(ScriptTemplate, FillsEveryPlaceholderAndLeavesUnknownOnesVisible)
{
    // A name used twice is filled in both places, and the value goes in as it is, so a string has
    // to bring its own quotes.
    EXPECT_EQ(render_template(
                  "a(__TEMPLATE_x__, __TEMPLATE_y__, __TEMPLATE_x__)", { { "x", "1" }, { "y", "\"two\"" } }),
        "a(1, \"two\", 1)");
    // Neither a name without a value nor a bare prefix is dropped or blanked. This is what lets
    // the tests below find an unfilled placeholder by searching for the prefix.
    EXPECT_EQ(render_template("__TEMPLATE_missing__ and __TEMPLATE_", { { "x", "1" } }),
        "__TEMPLATE_missing__ and __TEMPLATE_");
    EXPECT_EQ(render_template("no placeholders", {}), "no placeholders");
}

TEST(BridgeScripts, AreInstalledInOrderWithTheGroupScriptsLast)
{
    BridgeScripts scripts(BridgeScriptSettings { k_key });
    // The two group scripts are JavaScript comments, which are valid on their own and easy to
    // recognise at the end of the list.
    auto rendered = scripts.for_webview("main", "main", SchemeWord::Http, { "/*path*/", "/*window*/" });
    // Four scripts of the bridge plus the two passed in; a shorter list must stop the test before
    // the indexing below.
    ASSERT_EQ(rendered.size(), 6u);
    EXPECT_EQ(rendered[0], scripts.bootstrap());
    EXPECT_EQ(rendered[1], scripts.invoke());
    EXPECT_EQ(rendered[2], BridgeScripts::metadata("main", "main"));
    EXPECT_EQ(rendered[3], scripts.core_bundle(SchemeWord::Http));
    EXPECT_EQ(rendered[4], "/*path*/");
    EXPECT_EQ(rendered[5], "/*window*/");
    for (const std::string& script : rendered) {
        EXPECT_EQ(script.find("__TEMPLATE_"), std::string::npos) << script;
        EXPECT_EQ(syntax_error(script), "") << script;
    }
}

TEST(BridgeScripts, TheInvokeKeyIsInTheInvokeScriptOnly)
{
    BridgeScripts scripts(BridgeScriptSettings { k_key });
    // Searching with the quotes included shows that the key is written as a complete string
    // literal, and exactly once.
    EXPECT_EQ(count_of(scripts.invoke(), std::string("\"") + k_key + "\""), 1u);
    EXPECT_NE(scripts.invoke().find("const osName = \"linux\";"), std::string::npos);
    // Both scheme variants of the bundle are searched, as each is rendered separately and could
    // carry the key by itself.
    for (const std::string& other : { scripts.bootstrap(), scripts.core_bundle(SchemeWord::Http),
             scripts.core_bundle(SchemeWord::Https), BridgeScripts::metadata("main", "main") })
        EXPECT_EQ(other.find(k_key), std::string::npos);
}

TEST(BridgeScripts, CoreBundleIsOneFunctionWithThePrototypeFreezeOnlyWhenConfigured)
{
    BridgeScripts plain(BridgeScriptSettings { k_key });
    const std::string& bundle = plain.core_bundle(SchemeWord::Http);
    // The wrapping function keeps the bundle's top-level const declarations, such as schemeWord,
    // out of the page's global scope.
    EXPECT_TRUE(bundle.starts_with("(function () {\n"));
    EXPECT_TRUE(bundle.ends_with("})();\n"));
    EXPECT_EQ(bundle.find("Object.freeze(Object.prototype)"), std::string::npos);
    EXPECT_NE(bundle.find("deepFreeze({\"pattern\":\"brownfield\"})"), std::string::npos);
    EXPECT_NE(bundle.find("const schemeWord = \"http\";"), std::string::npos);
    EXPECT_NE(plain.core_bundle(SchemeWord::Https).find("const schemeWord = \"https\";"), std::string::npos);
    // Pattern, IPC and core scripts in this order.
    EXPECT_LT(bundle.find("'__SHELL_PATTERN__'"), bundle.find("'ipc'"));
    EXPECT_LT(bundle.find("'ipc'"), bundle.find("define('invoke'"));

    // The third setting turns the freeze on. It has to be the first statement in the function, so
    // that the prototype is already frozen when the remaining bundle code runs.
    BridgeScripts frozen(BridgeScriptSettings { k_key, "linux", true });
    EXPECT_TRUE(
        frozen.core_bundle(SchemeWord::Http).starts_with("(function () {\nObject.freeze(Object.prototype);"));
    EXPECT_EQ(syntax_error(frozen.core_bundle(SchemeWord::Http)), "");
}

TEST(BridgeScripts, MetadataWritesTheLabelsAsJsonStrings)
{
    // Without JSON quoting, the quote in the first label would end the JavaScript string early and
    // the backslash in the second would start an escape. The slash in "</script>" is left
    // unescaped.
    std::string metadata = BridgeScripts::metadata("win\"dow", "view\\</script>");
    EXPECT_NE(metadata.find("currentWindow: { label: \"win\\\"dow\" }"), std::string::npos) << metadata;
    EXPECT_NE(metadata.find("currentWebview: { label: \"view\\\\</script>\" }"), std::string::npos)
        << metadata;
    EXPECT_EQ(syntax_error(metadata), "");
}

TEST(GroupScripts, PathAndWindowContributeTheirs)
{
    EXPECT_NE(builtin_group_script("path").find("delimiter: ':'"), std::string_view::npos);
    EXPECT_NE(builtin_group_script("window").find("data-shell-drag-region"), std::string_view::npos);
    // These groups give an empty text, not an error, so a caller can ask for any of these names.
    for (const char* name : { "event", "webview", "app", "resources", "image", "menu", "__SHELL_CHANNEL__" })
        EXPECT_TRUE(builtin_group_script(name).empty()) << name;
    // Copied into a std::string because the syntax check takes a C string, and a string_view need
    // not end in a null character.
    EXPECT_EQ(syntax_error(std::string(builtin_group_script("path"))), "");
    EXPECT_EQ(syntax_error(std::string(builtin_group_script("window"))), "");
}

} // namespace
} // namespace corvane::bridge
