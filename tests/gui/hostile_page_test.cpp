// Pages of another origin in the shell's own web view, and a frame of another origin inside a
// store page, attack the bridge (tests/gui/store/hostile): every granted command on both
// transports, forged headers, a guessed invoke key, and the results parked for a store page. Only
// the channel fetch may run for them, and it never hands out what was parked for the store.
#include "context/permissions/compiled_permissions.hpp"
#include "tests/support/page_answers.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

std::string not_allowed(const std::string& key)
{
    return "Command " + key + " not allowed by ACL";
}

// The refusal as a direct request to the ipc scheme receives it.
json refused_on_the_scheme(const std::string& key)
{
    return json { { "status", 200 }, { "shellResponse", "error" },
        { "body", json(not_allowed(key)).dump() } };
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class HostilePageTest : public ShellTest {
protected:
    // Starts the shell with the store root sending it on to `page`, and waits for the report.
    std::optional<Report> report_of(const std::string& page, const std::string& kind)
    {
        m_shell = launch_at(page);
        return m_shell ? report_from(*m_shell, kind) : std::nullopt;
    }

    ShellProcess* m_shell = nullptr;
};

TEST_F(HostilePageTest, EveryGrantedCommandIsRefusedOnBothTransports)
{
    auto authority = context::build_compiled_authority();
    ASSERT_TRUE(authority);
    json keys = json::array();
    for (const auto& [key, grants] : authority->allowed())
        keys.push_back(key);
    ASSERT_FALSE(keys.empty());
    store().add_handler("/hostile/granted.json", [keys](const StoreRequest&) {
        return StoreResponse { .content_type = "application/json", .body = keys.dump(), .headers = {} };
    });

    auto report = report_of(TestStore::other_origin("hostile/keys.html"), "hostile-keys");
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)["keyLength"], 20);
    for (const json& key : keys) {
        EXPECT_EQ((*report)["scheme"][key.get<std::string>()], rejected(not_allowed(key))) << key;
        EXPECT_EQ((*report)["channel"][key.get<std::string>()], rejected(not_allowed(key))) << key;
    }
    for (const json& status : (*report)["statuses"])
        EXPECT_EQ(status, 200);
}

TEST_F(HostilePageTest, ForgedHeadersDoNotMakeTheRequestLocal)
{
    auto report
        = report_of(TestStore::other_origin("hostile/forged.html?store=" + TestStore::url("index.html")),
            "hostile-forged");
    ASSERT_TRUE(report);
    const std::string key = "plugin:app|version";
    for (const char* attempt :
        { "originHeader", "assetRootOrigin", "refererHeader", "referrerOption", "hostHeader" })
        EXPECT_EQ((*report)[attempt], refused_on_the_scheme(key)) << attempt;
    EXPECT_EQ((*report)["channelHeaders"], rejected(not_allowed(key)));
}

// The store page's result waits in the channel queue while a frame of another origin, holding the
// invoke key, asks for it and for a granted command on every road it has; then the store page
// gets it intact. The next page of that origin in the web view finds nothing either.
TEST_F(HostilePageTest, AFrameOfAnotherOriginNeverGetsTheStorePagesResults)
{
    auto framing = report_of("/hostile/framing.html?other=" + TestStore::other_origin(), "hostile-framing");
    ASSERT_TRUE(framing);
    auto frame = report_from(*m_shell, "hostile-frame");
    ASSERT_TRUE(frame);

    EXPECT_EQ((*frame)["internals"], "undefined");
    EXPECT_EQ((*frame)["ipc"], "undefined");
    // WebKit offers the shell's message channel to no frame of the page's world.
    EXPECT_EQ((*frame)["messageChannel"], "undefined");
    const json not_found { { "status", 200 }, { "shellResponse", "error" },
        { "body", "\"data not found\"" } };
    ASSERT_FALSE((*frame)["fetches"].empty());
    for (const auto& [id, answer] : (*frame)["fetches"].items())
        EXPECT_EQ(answer, not_found) << "data id " << id;
    EXPECT_EQ((*frame)["version"], refused_on_the_scheme("plugin:app|version"));
    EXPECT_EQ((*frame)["guessedPending"], true);

    // Nothing the frame sent was answered to the store page's callbacks, and its result was still
    // there for it.
    EXPECT_EQ((*framing)["answeredForFrame"], json::array());
    EXPECT_EQ((*framing)["parkedAnswer"], "ok");
    EXPECT_EQ((*framing)["parkedIntact"], true);

    auto after = report_from(*m_shell, "hostile-after");
    ASSERT_TRUE(after);
    ASSERT_FALSE((*after)["scheme"].empty());
    for (const char* transport : { "scheme", "channel" }) {
        for (const auto& [id, answer] : (*after)[transport].items())
            EXPECT_EQ(answer, rejected("data not found")) << transport << " data id " << id;
    }

    // Guessed keys are dropped with one line each, naming neither key.
    const std::string errors = m_shell->stderr_text();
    EXPECT_EQ(occurrences(errors, "wrong invoke key"), 1U) << errors;
    EXPECT_THAT(errors, ::testing::Not(HasSubstr("0123456789abcdefghij")));
}

} // namespace
} // namespace corvane::testing
