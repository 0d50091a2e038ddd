/*
 * Launches a WebDriver process for a test and talks to it over loopback HTTP. start() hands the
 * service out only after the driver has answered /status, so commands can follow at once.
 * session_capabilities() builds a body for call(), and value_of() unpacks the reply.
 */
#include "tests/support/webdriver_service.hpp"

#include "tests/support/shell_process.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/test_store.hpp"
#include "tests/support/wait.hpp"

namespace corvane::testing {

Result<std::unique_ptr<WebDriverService>> WebDriverService::start(
    const std::filesystem::path& home, const std::optional<std::string>& automation)
{
    if (!std::filesystem::exists(webdriver_binary()))
        return Error(webdriver_binary() + " is missing (Debian package webkit2gtk-driver)");
    auto port = free_loopback_port();
    if (!port)
        return Error("no free loopback port for WebKitWebDriver");
    auto process = ChildProcess::start({ webdriver_binary(), "--port=" + std::to_string(*port) },
        controlled_environment(home, { { "SHELL_WEBVIEW_AUTOMATION", automation } }), home);
    if (!process)
        return process.error();
    std::unique_ptr<WebDriverService> driver(
        new WebDriverService("http://127.0.0.1:" + std::to_string(*port), std::move(process).value()));
    // Each probe has its own 5 second bound, so one that gets no reply cannot use up the whole
    // wait. A failed request just means another try.
    const bool ready = wait_until(
        [&] {
            auto status = driver->call("GET", "/status", std::nullopt, std::chrono::seconds(5));
            return status && status->status == 200 && status->json().is_object();
        },
        k_wait_bound);
    if (!ready)
        return Error("WebKitWebDriver did not come up\n" + driver->process().stderr_text());
    return driver;
}

Result<HttpReply> WebDriverService::call(std::string_view method, const std::string& path,
    const std::optional<nlohmann::json>& body, std::chrono::seconds bound)
{
    return m_http.request(method, m_base + path, body, bound);
}

nlohmann::json WebDriverService::session_capabilities(const std::string& binary)
{
    // The nested pairs become JSON objects: "capabilities" holds "alwaysMatch", which holds the
    // browser options with an empty argument list.
    return { { "capabilities",
        { { "alwaysMatch",
            { { "webkitgtk:browserOptions",
                { { "binary", binary }, { "args", nlohmann::json::array() } } } } } } } };
}

nlohmann::json WebDriverService::value_of(const Result<HttpReply>& reply)
{
    // A failed request, a status other than 200 and an answer without "value" all give JSON null,
    // which looks the same as a command whose value is null.
    if (!reply || reply->status != 200)
        return nlohmann::json();
    nlohmann::json answer = reply->json();
    return answer.is_object() && answer.contains("value") ? answer["value"] : nlohmann::json();
}

} // namespace corvane::testing
