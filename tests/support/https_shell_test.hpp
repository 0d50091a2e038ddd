#pragma once

#include "tests/support/shell_test.hpp"
#include "tests/support/store_certificates.hpp"

#include <optional>

namespace corvane::testing {

// ShellTest with the store over https, as customers reach it: the test store presents a
// certificate from the session's own authority (a valid one unless serve_https() says otherwise),
// and launch_https() starts the shell built for that store (https_shell_binary()).
class HttpsShellTest : public ShellTest {
protected:
    void SetUp() override;

    // Brings the store up again over https, presenting a certificate with `fault`.
    void serve_https(CertificateFault fault);
    // Starts the https test shell; null (and a failed test) if it cannot start.
    ShellProcess* launch_https(ShellLaunch launch = {});

private:
    std::optional<TemporaryDirectory> m_certificates;
};

} // namespace corvane::testing
