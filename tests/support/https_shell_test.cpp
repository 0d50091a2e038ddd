/*
 * Moves the shell test's store to https. SetUp runs the base set-up, creates the certificate
 * directory and then has serve_https() restart the store with a certificate issued there.
 */
#include "tests/support/https_shell_test.hpp"

#include "tests/support/test_environment.hpp"

namespace corvane::testing {

void HttpsShellTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(ShellTest::SetUp());
    auto certificates = TemporaryDirectory::create("corvane-certificates");
    ASSERT_TRUE(certificates.has_value()) << certificates.error().message;
    m_certificates.emplace(std::move(certificates).value());
    ASSERT_NO_FATAL_FAILURE(serve_https(CertificateFault::None));
}

void HttpsShellTest::serve_https(CertificateFault fault)
{
    // Issued before the store is stopped, so a failure here leaves the present store as it was.
    auto certificate = issue_store_certificate(m_certificates->path(), fault);
    ASSERT_TRUE(certificate.has_value()) << certificate.error().message;
    stop_store();
    ASSERT_NO_FATAL_FAILURE(start_store(*certificate));
}

ShellProcess* HttpsShellTest::launch_https(ShellLaunch launch_options)
{
    // Replaces whatever binary the caller put in the options.
    launch_options.binary = https_shell_binary();
    return launch(std::move(launch_options));
}

} // namespace corvane::testing
