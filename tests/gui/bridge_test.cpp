// The page bridge in the real shell: store pages of the loopback test store call commands through
// the bridge scripts and the ipc scheme directly (tests/gui/store/bridge), and report what came
// back; bridge/probe.js watches the bridge's own traffic.
#include "tests/support/page_answers.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_store.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::testing {
namespace {

using nlohmann::json;

// Fixture for tests that read one report from a page. Several of them load the same page and check
// different parts of its report, so a change to that page can affect many tests.
class BridgeTest : public ShellTest {
protected:
    // Starts the shell with the store root sending it on to `page`, and waits for the page's report.
    std::optional<Report> report_of(const std::string& page, const std::string& kind)
    {
        m_shell = launch_at(page);
        // A failed launch gives no report, so the caller's ASSERT_TRUE stops the test before the
        // report or m_shell is used.
        return m_shell ? report_from(*m_shell, kind) : std::nullopt;
    }

    // Kept after report_of returns so that a test can also read what the shell wrote to standard
    // error.
    ShellProcess* m_shell = nullptr;
};

TEST_F(BridgeTest, StorePageGlobalsAreDefinedByValueOnlyAndFramesGetNone)
{
    auto report = report_of("/bridge/commands.html", "bridge-commands");
    ASSERT_TRUE(report);
    const json& globals = (*report)["globals"];
    EXPECT_EQ(globals["isShell"], true);
    // The names come from the page's report, so the loop needs no list here; the message names the
    // global that failed.
    for (const auto& [name, sealed] : globals["sealed"].items())
        EXPECT_EQ(sealed, true) << "window." << name;
    for (const auto& [name, sealed] : globals["members"].items())
        EXPECT_EQ(sealed, true) << "__SHELL_INTERNALS__." << name;
    EXPECT_EQ(globals["pluginsIsOrdinary"], true);
    EXPECT_EQ(globals["path"], json({ { "sep", "/" }, { "delimiter", ":" } }));
    EXPECT_EQ(globals["pathSealed"], true);
    EXPECT_EQ(globals["metadata"],
        json(
            { { "currentWindow", { { "label", "main" } } }, { "currentWebview", { { "label", "main" } } } }));
    EXPECT_EQ(globals["pattern"], json({ { "pattern", "brownfield" } }));
    EXPECT_EQ(globals["patternFrozen"], true);
    EXPECT_EQ(globals["ipcFrozen"], true);
    EXPECT_EQ(globals["callbacksIsMap"], true);
    // The page draws 200 callback ids: no two are equal, all fit in 32 unsigned bits, and none
    // stays in the table afterwards.
    EXPECT_EQ(globals["callbackIds"], json({ { "distinct", 200 }, { "unsigned32", true }, { "left", 0 } }));
    EXPECT_EQ(globals["enumerableWindowKeys"], json::array());
    // The path is encoded as one component, slashes included: "/tmp/a b.png" becomes
    // "%2Ftmp%2Fa%20b.png". The second entry shows another scheme in the same form.
    EXPECT_EQ(
        globals["convertFileSrc"], json({ "asset://localhost/%2Ftmp%2Fa%20b.png", "ipc://localhost/x" }));
    EXPECT_EQ((*report)["frame"], json({ { "internals", "undefined" }, { "isShell", "undefined" } }));
}

TEST_F(BridgeTest, StorePageCommandsAreRefusedOrNotFoundAsThePermissionTableSays)
{
    auto report = report_of("/bridge/commands.html", "bridge-commands");
    ASSERT_TRUE(report);
    const json& commands = (*report)["commands"];
    // Four calls fail at different points: the permission check refuses the first, the second
    // names a plugin that is not there, the third an unknown application command, and the last
    // reaches its command, which has no data to give.
    EXPECT_EQ(commands["setTitle"], rejected("Command plugin:window|set_title not allowed by ACL"));
    EXPECT_EQ(commands["trayNew"], rejected("plugin tray not found"));
    EXPECT_EQ(commands["application"], rejected("Command checkout not found"));
    EXPECT_EQ(commands["channelFetch"], rejected("data not found"));

    // Refusals travel as status 200 with Shell-Response "error" and a JSON body.
    const json& exchanges = (*report)["exchanges"];
    ASSERT_EQ(exchanges.size(), 4u) << exchanges.dump();
    // The command travels as one encoded path segment: ":" becomes %3A and "|" becomes %7C.
    EXPECT_EQ(exchanges[0]["url"], "ipc://localhost/plugin%3Awindow%7Cset_title");
    for (const json& exchange : exchanges) {
        EXPECT_EQ(exchange["status"], 200) << exchange.dump();
        EXPECT_EQ(exchange["shellResponse"], "error") << exchange.dump();
        EXPECT_EQ(exchange["contentType"], "application/json") << exchange.dump();
    }

    ASSERT_EQ((*report)["warnings"].size(), 1u);
    EXPECT_NE((*report)["warnings"][0].get<std::string>().find("4242"), std::string::npos);
}

TEST_F(BridgeTest, EveryInvokeTakesBothItsCallbacksOutOfThePagesTable)
{
    auto report = report_of("/bridge/commands.html", "bridge-commands");
    ASSERT_TRUE(report);
    const json& table = (*report)["callbackTable"];
    // Compared with the page's own count rather than a number, so the page may change how many
    // calls it makes. Successful and failed calls are counted apart, because each outcome must
    // remove both callbacks, the unused one too.
    EXPECT_EQ(table["resolved"], table["calls"]) << table;
    EXPECT_EQ(table["rejected"], table["calls"]) << table;
    EXPECT_EQ(table["after"], table["before"]) << table;
}

TEST_F(BridgeTest, TheCallersHeadersDoNotReplaceTheBridgesOwn)
{
    // The page passes a wrong Content-Type, Shell-Callback, Shell-Error and Shell-Invoke-Key in
    // the invoke's options, as a record and as a Headers object.
    auto report = report_of("/bridge/commands.html", "bridge-headers");
    ASSERT_TRUE(report);
    // A resolved call is the evidence here. Had the caller's wrong key replaced the bridge's, the
    // call would stay pending, as the wrong-key test below shows.
    const json answer = { { "resolved", "a/b" } };
    EXPECT_EQ((*report)["record"], answer);
    EXPECT_EQ((*report)["headersObject"], answer);
}

TEST_F(BridgeTest, EveryParseStepFailureReachesThePageAsText)
{
    auto report = report_of("/bridge/commands.html", "bridge-commands");
    ASSERT_TRUE(report);
    const json& parse = (*report)["parse"];
    // Each case leaves out or spoils one part of a request, and the text must name that part.
    const std::vector<std::pair<std::string, std::string>> expected {
        { "unknownType", "unknown content type" },
        { "missingKey", "missing Shell-Invoke-Key header" },
        { "keyNotText", "Shell invoke key header value must be a string" },
        { "missingCallback", "missing Shell-Callback header" },
        { "callbackNotText", "Shell callback header value must be a string" },
        { "callbackNotNumber", "Shell callback header value must be a numeric string" },
        { "missingError", "missing Shell-Error header" },
        { "errorNotText", "Shell error header value must be a string" },
        { "errorNotNumber", "Shell error header value must be a numeric string" },
        { "textType", "content type text/plain is not implemented" },
    };
    for (const auto& [name, text] : expected) {
        // Parse failures look different from refused commands: status 500 with plain text and no
        // Shell-Response header, where a refusal is status 200 with "error" and JSON. The exact
        // comparison also fails on extra fields in the page's record.
        EXPECT_EQ(parse[name],
            json({ { "status", 500 }, { "contentType", "text/plain" }, { "shellResponse", nullptr },
                { "body", text } }))
            << name;
    }
    EXPECT_EQ(parse["invalidJson"]["status"], 500);
    // The rest of the message comes from the JSON parser and is left open, so that its wording may
    // change.
    EXPECT_NE(report_text(parse["invalidJson"], "body").find("parse error"), std::string::npos)
        << parse["invalidJson"];
    EXPECT_EQ(
        parse["nullOrigin"], json({ { "status", 500 }, { "body", "Origin header is not a valid URL" } }));
    EXPECT_EQ(parse["get"],
        json({ { "status", 405 }, { "contentType", "text/plain" }, { "shellResponse", nullptr },
            { "body", "only POST and OPTIONS are allowed" } }));
    // OPTIONS succeeds with an empty body and no content type, while GET above is turned away with
    // 405.
    EXPECT_EQ(parse["options"],
        json(
            { { "status", 200 }, { "contentType", nullptr }, { "shellResponse", nullptr }, { "body", "" } }));
}

TEST_F(BridgeTest, AWrongKeyIsNeverAnsweredAndLeavesOneLineOnStandardError)
{
    auto report = report_of("/bridge/commands.html", "bridge-commands");
    ASSERT_TRUE(report);
    // A later call on the same page was answered, so the pending one is not merely slow.
    EXPECT_EQ((*report)["wrongKey"]["laterAnswered"], rejected("plugin tray not found"));
    EXPECT_EQ((*report)["wrongKey"]["pending"], true);
    // The page's other requests with that key stopped at parsing; this is the one that reached the check.
    std::string errors = m_shell->stderr_text();
    std::size_t lines = 0;
    // The search resumes one character past each hit; starting at the hit itself would find it
    // again without end.
    for (std::size_t at = errors.find("wrong invoke key"); at != std::string::npos;
         at = errors.find("wrong invoke key", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << errors;
    // The log line must not repeat the key that was sent.
    EXPECT_EQ(errors.find("not-the-key"), std::string::npos) << errors;
}

TEST_F(BridgeTest, APageOfAnotherOriginMayOnlyFetchChannelData)
{
    auto report = report_of(TestStore::other_origin("bridge/remote.html"), "bridge-remote");
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)["title"], rejected("Command plugin:window|title not allowed by ACL"));
    EXPECT_EQ((*report)["application"], rejected("Command checkout not allowed by ACL"));
    EXPECT_EQ((*report)["listen"], rejected("Command plugin:event|listen not allowed by ACL"));
    // It has the bridge object all the same, as the reference says.
    EXPECT_EQ((*report)["internals"], "object");
    EXPECT_EQ((*report)["isShell"], true);
    EXPECT_EQ((*report)["fetchWithoutId"], rejected("missing channel id header"));
    EXPECT_EQ((*report)["fetchOfNothing"], rejected("data not found"));
    for (const json& exchange : (*report)["exchanges"])
        EXPECT_EQ(exchange["status"], 200) << exchange.dump();
}

TEST_F(BridgeTest, AfterAFailedCustomSchemeRequestThePageStaysOnTheMessageChannel)
{
    store().add_handler("/bridge/channel.html", [this](const StoreRequest&) {
        StoreResponse page = *store().file_response("/bridge/channel.html");
        page.headers.emplace_back("Content-Security-Policy", "connect-src 'self'");
        return page;
    });
    auto report = report_of("/bridge/channel.html", "bridge-channel");
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)["first"], rejected("plugin tray not found"));
    EXPECT_EQ((*report)["second"], rejected("Command plugin:window|set_title not allowed by ACL"));
    EXPECT_EQ((*report)["application"], rejected("Command checkout not found"));
    EXPECT_EQ((*report)["unansweredPending"], true);
    EXPECT_EQ((*report)["unserialisableIsTypeError"], true);

    // One custom-scheme attempt, refused by the page's policy; every message after it on the channel.
    const json& exchanges = (*report)["exchanges"];
    ASSERT_EQ(exchanges.size(), 1u) << exchanges.dump();
    EXPECT_TRUE(exchanges[0].contains("failed")) << exchanges.dump();
    ASSERT_EQ((*report)["warnings"].size(), 1u);
    const json& messages = (*report)["channelMessages"];
    ASSERT_EQ(messages.size(), 4u) << messages.dump();
    for (const json& message : messages) {
        EXPECT_EQ(message["options"]["customProtocolIpcBlocked"], true) << message.dump();
        EXPECT_EQ(message["__SHELL_INVOKE_KEY__"], 20) << message.dump();
    }
    EXPECT_EQ(messages[0]["cmd"], "plugin:tray|new");
    EXPECT_EQ(messages[3]["options"]["headers"], json({ { "bad name", "v" } }));
    const json& errors = (*report)["errors"];
    ASSERT_EQ(errors.size(), 1u) << errors.dump();
    EXPECT_EQ(errors[0], "invalid header `bad name` `v`");
}

TEST_F(BridgeTest, APayloadThatCannotBeSerialisedFailsItsCallAndKeepsTheTransport)
{
    auto report = report_of("/bridge/serialise.html", "bridge-serialise");
    ASSERT_TRUE(report);
    // Each call rejects with the error serialising its payload raised.
    EXPECT_EQ((*report)["bigintIsTypeError"], true) << (*report)["bigint"];
    // JSON serialisation throws a TypeError for a BigInt and for a cyclic object. The conversion
    // case checks instead that the page's own thrown error arrives unchanged.
    EXPECT_EQ((*report)["cycleIsTypeError"], true) << (*report)["cycle"];
    EXPECT_EQ((*report)["conversionIsTheThrownError"], true);
    EXPECT_EQ((*report)["bytesIsTypeError"], true);

    // None of them was sent, and the next call still goes over the custom scheme.
    EXPECT_EQ((*report)["after"], rejected("plugin tray not found"));
    // The call after the failures accounts for one exchange and the page's total is also one, so
    // the failed calls added none.
    EXPECT_EQ((*report)["afterExchanges"], 1) << report->dump();
    EXPECT_EQ((*report)["exchanges"].size(), 1u) << (*report)["exchanges"].dump();
    // A failure before sending must not count as a failed custom-scheme request, which would move
    // the page to the message channel.
    EXPECT_EQ((*report)["channelMessages"], 0);
    EXPECT_EQ((*report)["warnings"], json::array());
}

TEST_F(BridgeTest, ArraysAndBuffersGoAsTheirBytesAndObjectsAsJson)
{
    auto report = report_of("/bridge/payloads.html", "bridge-payloads");
    ASSERT_TRUE(report);
    const json& exchanges = (*report)["exchanges"];
    ASSERT_EQ(exchanges.size(), 5u) << exchanges.dump();
    // A plain array of numbers, a view and a buffer: the same three bytes, which a command that
    // reads arguments cannot take.
    const json bytes = { { "contentType", "application/octet-stream" }, { "bytes", { 1, 2, 3 } } };
    const std::string refusal = "invalid args `paths` for command `join`: command join expected a value for "
                                "key paths but the IPC call used a bytes payload";
    const char* forms[] = { "array", "bytes", "buffer" };
    for (std::size_t i = 0; i < std::size(forms); ++i) {
        EXPECT_EQ((*report)[forms[i]], rejected(refusal)) << forms[i];
        EXPECT_EQ(exchanges[i]["request"], bytes) << forms[i];
    }
    EXPECT_EQ((*report)["object"], json({ { "resolved", "a/b" } }));
    EXPECT_EQ(exchanges[3]["request"],
        json({ { "contentType", "application/json" }, { "text", R"({"paths":["a","b"]})" } }));
    EXPECT_EQ((*report)["channelMessages"], 0);
}

TEST_F(BridgeTest, AnAnswerOfTheHandlersOwnRejectsTheCallWithItsText)
{
    // Nested deeper than the shell reads: the handler answers the request itself, with status 500
    // and no Shell-Response, and the call fails with the answer's text.
    auto report = report_of("/bridge/payloads.html", "bridge-payloads");
    ASSERT_TRUE(report);
    // {"paths":[[[...: the 129th bracket, one past the shell's 128, is the 137th character.
    EXPECT_EQ((*report)["tooDeep"], rejected("recursion limit exceeded at line 1 column 137"));
    const json& exchanges = (*report)["exchanges"];
    ASSERT_EQ(exchanges.size(), 5u) << exchanges.dump();
    EXPECT_EQ(exchanges[4]["status"], 500) << exchanges[4];
    EXPECT_EQ(exchanges[4]["shellResponse"], nullptr) << exchanges[4];
}

TEST_F(BridgeTest, AnAnswerThatCannotBeReadFailsItsCallWithoutRunningTheCommandAgain)
{
    auto report = report_of("/bridge/unreadable.html", "bridge-unreadable");
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)["rejectedWithTheReadError"], true) << (*report)["appended"];
    // The append ran once, and the page stayed on the custom scheme.
    EXPECT_EQ((*report)["items"], 1);
    EXPECT_EQ((*report)["itemsExchanges"], 1);
    EXPECT_EQ((*report)["channelMessages"], 0);
    EXPECT_EQ((*report)["warnings"], json::array());
}

} // namespace
} // namespace corvane::testing
