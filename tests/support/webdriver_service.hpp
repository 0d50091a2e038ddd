#pragma once

#include "context/support/result.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/http_client.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::testing {

// WebKitWebDriver, started by a test on a loopback port of its own, and the W3C WebDriver commands
// sent to it. The driver launches the shell of a session itself, in its own process group, with the
// driver's environment: ending the driver ends that shell too. Use it on the thread that started it.
class WebDriverService {
public:
    // New Session has no timeout of its own: a shell that never answers the driver must not hang us.
    static constexpr std::chrono::seconds k_request_bound { 60 };

    // Starts the driver with `home` as HOME and `automation` as SHELL_WEBVIEW_AUTOMATION (nullopt:
    // unset), and waits until it answers /status.
    static Result<std::unique_ptr<WebDriverService>> start(
        const std::filesystem::path& home, const std::optional<std::string>& automation);

    // Sends a command (`path` under the driver's address, such as "/session").
    Result<HttpReply> call(std::string_view method, const std::string& path,
        const std::optional<nlohmann::json>& body = {}, std::chrono::seconds bound = k_request_bound);
    // The capabilities of a New Session whose shell is `binary`.
    static nlohmann::json session_capabilities(const std::string& binary);
    // The "value" member of a successful command's answer; a discarded value otherwise.
    static nlohmann::json value_of(const Result<HttpReply>& reply);

    [[nodiscard]] const std::string& base_url() const { return m_base; }
    [[nodiscard]] ChildProcess& process() { return *m_process; }

private:
    WebDriverService(std::string base, std::unique_ptr<ChildProcess> process)
        : m_base(std::move(base))
        , m_process(std::move(process))
    {
    }

    HttpClient m_http;
    std::string m_base;
    std::unique_ptr<ChildProcess> m_process;
};

} // namespace corvane::testing
