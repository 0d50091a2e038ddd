// WebDriver automation: with SHELL_WEBVIEW_AUTOMATION=true the shell can be driven by
// WebKitWebDriver as a W3C WebDriver session; with any other value automation stays off.
#include "context/config/product.hpp"
#include "host/web/data_directory_lock.hpp"
#include "tests/support/file_lock.hpp"
#include "tests/support/http_client.hpp"
#include "tests/support/sanitizer_report.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/webdriver_service.hpp"

#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace corvane::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// What a driven shell says on standard error when another process holds its data directory, up to
// the directory.
constexpr std::string_view k_in_memory_note = "website data is kept in memory only: the data directory ";

// With automation off the shell never takes the session and New Session waits forever. Where
// automation is allowed, the driver has answered New Session by the time its shell shows the store,
// in the sanitizer build and on a loaded machine too, so the refusal is judged this long after the
// store is shown instead of after a fixed wait from the request.
constexpr std::chrono::seconds k_refused_session_grace(5);
constexpr std::chrono::seconds k_request_bound = WebDriverService::k_request_bound;

class WebDriverTest : public ShellTest {
protected:
    void TearDown() override
    {
        // The driver's process group holds the shell it launched: both end here. The shell writes
        // to the driver's standard error.
        for (auto& driver : m_drivers)
            end_expecting_no_sanitizer_report(driver->process());
        m_drivers.clear();
        m_driver = nullptr;
        // A New Session still waiting ends with the driver's connection.
        if (m_pending_session.valid())
            m_pending_session.wait();
        ShellTest::TearDown();
    }

    // Starts WebKitWebDriver with `automation` as SHELL_WEBVIEW_AUTOMATION (nullopt: unset). The
    // first one started is m_driver.
    void start_driver(const std::optional<std::string>& automation)
    {
        auto driver = WebDriverService::start(home(), automation);
        ASSERT_TRUE(driver.has_value()) << driver.error().message;
        m_drivers.push_back(std::move(driver).value());
        if (!m_driver)
            m_driver = m_drivers.front().get();
    }

    Result<HttpReply> call(
        std::string_view method, const std::string& path, const std::optional<json>& body = {})
    {
        return m_driver->call(method, path, body);
    }

    // The driver launches the shell itself, with the driver's environment plus its own variables.
    static json session_capabilities() { return WebDriverService::session_capabilities(shell_binary()); }

    Result<HttpReply> new_session() { return call("POST", "/session", session_capabilities()); }

    // New Session sent from a thread of its own (with its own client), for a session that may never
    // come: the answer, if any, is m_pending_session's.
    void send_new_session()
    {
        m_pending_session = std::async(std::launch::async, [url = m_driver->base_url() + "/session"] {
            HttpClient client;
            return client.request("POST", url, session_capabilities(), k_request_bound);
        });
    }

    static json value_of(const Result<HttpReply>& reply) { return WebDriverService::value_of(reply); }

    HttpClient m_http; // for commands to the sessions of several drivers, by their full address
    std::vector<std::unique_ptr<WebDriverService>> m_drivers;
    WebDriverService* m_driver = nullptr; // the first of m_drivers
    std::future<Result<HttpReply>> m_pending_session;
};

TEST_F(WebDriverTest, AutomationTrueAllowsAWebDriverSession)
{
    ASSERT_NO_FATAL_FAILURE(start_driver("true"));

    auto created = new_session();
    ASSERT_TRUE(created.has_value()) << created.error().message << output_of(m_driver->process());
    ASSERT_EQ(created->status, 200U) << created->body << output_of(m_driver->process());
    const std::string session_id = value_of(created).value("sessionId", "");
    ASSERT_FALSE(session_id.empty()) << created->body;
    const std::string session = "/session/" + session_id;
    // The driver launched our shell: its window is on the display.
    ASSERT_NE(display(), nullptr);
    EXPECT_FALSE(display()->windows_titled("Corvane E-Commerce").empty());

    EXPECT_EQ(value_of(call("GET", session + "/title")), "Corvane Test Store");
    EXPECT_EQ(value_of(call("GET", session + "/url")), store_url());

    auto script = call("POST", session + "/execute/sync",
        json { { "script", "return [document.title, location.pathname, arguments[0] * 7];" },
            { "args", json::array({ 6 }) } });
    EXPECT_EQ(value_of(script), json::array({ "Corvane Test Store", "/", 42 }))
        << (script ? script->body : "");

    auto navigated = call("POST", session + "/url", json { { "url", TestStore::url("page2.html") } });
    ASSERT_TRUE(navigated.has_value()) << navigated.error().message;
    EXPECT_EQ(navigated->status, 200U) << navigated->body;
    EXPECT_EQ(value_of(call("GET", session + "/title")), "Corvane Test Store: Page 2");
    EXPECT_EQ(value_of(call("GET", session + "/url")), TestStore::url("page2.html"));
    // The navigation really happened in the shell's web view.
    EXPECT_TRUE(store().wait_for_report("load", "/page2.html").has_value());

    auto deleted = call("DELETE", session);
    ASSERT_TRUE(deleted.has_value()) << deleted.error().message;
    EXPECT_EQ(deleted->status, 200U) << deleted->body;
}

TEST_F(WebDriverTest, SeveralSessionsRunSideBySide)
{
    // Test teams run their suites side by side, each with a driver and a session of its own. Each
    // driver starts a shell and waits for that very process, so no shell may hand itself to another.
    constexpr std::size_t k_sessions = 3;
    for (std::size_t index = 0; index < k_sessions; ++index)
        ASSERT_NO_FATAL_FAILURE(start_driver("true"));
    std::vector<std::future<Result<HttpReply>>> pending;
    for (const auto& driver : m_drivers)
        pending.push_back(std::async(std::launch::async, [url = driver->base_url() + "/session"] {
            HttpClient client;
            return client.request("POST", url, session_capabilities(), k_request_bound);
        }));
    std::vector<std::string> sessions;
    for (std::size_t index = 0; index < k_sessions; ++index) {
        auto created = pending[index].get();
        const ChildProcess& driver = m_drivers[index]->process();
        ASSERT_TRUE(created.has_value()) << created.error().message << output_of(driver);
        ASSERT_EQ(created->status, 200U) << created->body << output_of(driver);
        sessions.push_back(
            m_drivers[index]->base_url() + "/session/" + value_of(created).value("sessionId", ""));
    }

    // Each session drives a page of its own, in a shell of its own.
    auto page_of
        = [](std::size_t index) { return TestStore::url("page2.html?session=" + std::to_string(index)); };
    for (std::size_t index = 0; index < k_sessions; ++index) {
        auto navigated = m_http.request(
            "POST", sessions[index] + "/url", json { { "url", page_of(index) } }, k_request_bound);
        ASSERT_TRUE(navigated.has_value()) << navigated.error().message;
        EXPECT_EQ(navigated->status, 200U) << navigated->body;
    }
    for (std::size_t index = 0; index < k_sessions; ++index)
        EXPECT_EQ(value_of(m_http.request("GET", sessions[index] + "/url", std::nullopt, k_request_bound)),
            page_of(index));
    // They share the home folder: one shell keeps the data there, the others say that theirs stays
    // in memory.
    std::size_t in_memory = 0;
    for (const auto& driver : m_drivers)
        in_memory += driver->process().stderr_text().find(k_in_memory_note) != std::string::npos ? 1 : 0;
    EXPECT_EQ(in_memory, k_sessions - 1);
    for (const std::string& session : sessions) {
        auto deleted = m_http.request("DELETE", session, std::nullopt, k_request_bound);
        ASSERT_TRUE(deleted.has_value()) << deleted.error().message;
        EXPECT_EQ(deleted->status, 200U) << deleted->body;
    }
}

TEST_F(WebDriverTest, ADataDirectoryInUseLeavesTheSessionItsDataInMemory)
{
    // The customer's own shell (another session of the same user) holds the data directory.
    const std::filesystem::path data_directory = home() / ".local" / "share" / context::product::identifier;
    auto held = HeldFileLock::take(data_directory / host::k_data_directory_lock_file);
    ASSERT_TRUE(held.has_value()) << held.error().message;
    ASSERT_NO_FATAL_FAILURE(start_driver("true"));

    auto created = new_session();
    ASSERT_TRUE(created.has_value()) << created.error().message << output_of(m_driver->process());
    ASSERT_EQ(created->status, 200U) << created->body << output_of(m_driver->process());
    const std::string session = "/session/" + value_of(created).value("sessionId", "");
    EXPECT_THAT(m_driver->process().stderr_text(),
        HasSubstr(std::string(k_in_memory_note) + data_directory.string()));

    // The session runs as usual, cookies and all, and nothing of it lands in the customer's data.
    auto navigated = call(
        "POST", session + "/url", json { { "url", TestStore::url("set-cookie?name=flavour&value=mint") } });
    ASSERT_TRUE(navigated.has_value()) << navigated.error().message;
    EXPECT_EQ(navigated->status, 200U) << navigated->body;
    EXPECT_EQ(value_of(call("GET", session + "/cookie/flavour")).value("value", ""), "mint");
    EXPECT_FALSE(std::filesystem::exists(data_directory / "cookies"));
    auto deleted = call("DELETE", session);
    ASSERT_TRUE(deleted.has_value()) << deleted.error().message << output_of(m_driver->process());
    EXPECT_EQ(deleted->status, 200U) << deleted->body;
}

// Which values leave automation off is the unit test's table (tests/host/automation_test.cpp); here
// one of them, the nearest miss, shows that a running shell then refuses the driver's session.
class WebDriverOffTest : public WebDriverTest { };

TEST_F(WebDriverOffTest, AValueOtherThanTrueLeavesAutomationOff)
{
    ASSERT_NO_FATAL_FAILURE(start_driver("TRUE"));

    send_new_session();
    // The shell the driver launched started and shows the store: automation is refused by a running
    // shell, the binary did not simply fail to start.
    ASSERT_TRUE(store().wait_for_report("load", "/").has_value()) << output_of(m_driver->process());
    if (m_pending_session.wait_for(k_refused_session_grace) != std::future_status::ready)
        return; // no answer: no session
    auto created = m_pending_session.get();
    if (created) {
        EXPECT_NE(created->status, 200U) << "a session was created: " << created->body;
        EXPECT_FALSE(value_of(created).contains("sessionId")) << created->body;
    }
}

} // namespace
} // namespace corvane::testing
