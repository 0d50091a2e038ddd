/*
 * Obtains certificates for the https test store by running the session's authority script as a
 * child process. A fault is translated into two script arguments, the name to certify and the kind
 * of certificate, and into the stem of the output files. The script's standard error is captured
 * to explain a failure.
 */
#include "tests/support/store_certificates.hpp"

#include "context/support/glib_ptr.hpp"
#include "context/support/url.hpp"
#include "tests/support/test_environment.hpp"

#include <glib.h>

#include <string>
#include <vector>

namespace corvane::testing {

namespace {

// A name that the store's address is not.
constexpr std::string_view k_other_name = "shop.corvane.test";

// Empty when the address does not parse.
std::string store_host()
{
    auto address = context::parse_url(https_store_url());
    return address ? address->host : std::string();
}

} // namespace

std::string_view fault_name(CertificateFault fault)
{
    switch (fault) {
    case CertificateFault::None:
        return "Valid";
    case CertificateFault::Untrusted:
        return "Untrusted";
    case CertificateFault::Expired:
        return "Expired";
    case CertificateFault::WrongName:
        return "WrongName";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

Result<StoreCertificate> issue_store_certificate(
    const std::filesystem::path& directory, CertificateFault fault)
{
    const std::filesystem::path authority = test_authority_directory();
    if (authority.empty())
        return Error(
            "no test certificate authority: run the test under support/launchers/isolated_session.sh");
    // WrongName differs from None only in the name: its kind is still "valid", so the mismatch is
    // the single fault. Untrusted and Expired keep the store's host and change the kind instead.
    const std::string name = fault == CertificateFault::WrongName ? std::string(k_other_name) : store_host();
    const std::string kind = fault == CertificateFault::Untrusted ? "self-signed"
        : fault == CertificateFault::Expired                      ? "expired"
                                                                  : "valid";
    const std::string stem = std::string(fault_name(fault));
    StoreCertificate issued { directory / (stem + ".crt"), directory / (stem + ".key") };
    std::vector<std::string> arguments { test_authority_script(), "issue", authority.string(), name,
        issued.key.string(), issued.certificate.string(), kind };
    // argv points into the strings of arguments, which must therefore stay alive and unchanged
    // until the spawn returns; the closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    gchar* raw_errors = nullptr;
    gint status = 0;
    GError* raw_error = nullptr;
    const gboolean ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr,
        nullptr, nullptr, &raw_errors, &status, &raw_error);
    // Both results are owned from here on, so the early returns below free them.
    context::GCharPtr errors(raw_errors);
    context::GErrorPtr error(raw_error);
    if (!ran)
        return Error("cannot run " + test_authority_script() + ": " + error->message);
    // The script did start, so this is about how it ended: a non-zero exit or a signal counts as
    // failure, reported with what it wrote to standard error.
    if (!g_spawn_check_wait_status(status, nullptr))
        return Error("issuing the " + stem + " certificate failed: " + (errors ? errors.get() : ""));
    return issued;
}

} // namespace corvane::testing
