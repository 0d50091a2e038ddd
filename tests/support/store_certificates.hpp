#pragma once

#include "context/support/result.hpp"
#include "tests/support/test_store.hpp"

#include <filesystem>
#include <string_view>

namespace corvane::testing {

// What is wrong with the certificate the https test store presents, as a customer may meet it.
enum class CertificateFault {
    None, // issued by the session's authority for the store's name, valid now
    Untrusted, // signed by its own key, which no one trusts
    Expired, // issued by the authority for the store's name, expired since 2020
    WrongName, // issued by the authority, valid now, for another name
};

// The fault's name, for test names and messages.
std::string_view fault_name(CertificateFault fault);

// Issues a certificate for the https test store (https_store_url()) with `fault` from this
// session's certificate authority (support/launchers/test_authority.sh), as files in `directory`.
Result<StoreCertificate> issue_store_certificate(
    const std::filesystem::path& directory, CertificateFault fault);

} // namespace corvane::testing
