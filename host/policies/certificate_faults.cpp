#include "host/policies/certificate_faults.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace corvane::host {

namespace {

struct FaultWords {
    GTlsCertificateFlags flag;
    std::string_view words; // completes "Its certificate ..."
};

// The most telling first: a certificate of another site says the most, however else it fails.
constexpr std::array<FaultWords, 6> k_fault_words { {
    { G_TLS_CERTIFICATE_BAD_IDENTITY, "belongs to another site" },
    { G_TLS_CERTIFICATE_UNKNOWN_CA, "was not issued by an authority this computer trusts" },
    { G_TLS_CERTIFICATE_EXPIRED, "has expired" },
    { G_TLS_CERTIFICATE_NOT_ACTIVATED, "is not valid yet" },
    { G_TLS_CERTIFICATE_REVOKED, "has been revoked by its issuer" },
    { G_TLS_CERTIFICATE_INSECURE, "uses a protection that is no longer safe" },
} };

} // namespace

std::string describe_certificate_faults(GTlsCertificateFlags faults)
{
    std::vector<std::string_view> found;
    for (const FaultWords& fault : k_fault_words) {
        if ((faults & fault.flag) != 0)
            found.push_back(fault.words);
    }
    if (found.empty())
        return "Its certificate could not be verified.";
    std::string sentence = "Its certificate";
    for (std::size_t index = 0; index < found.size(); ++index) {
        sentence += index == 0 ? " " : index + 1 == found.size() ? " and " : ", ";
        sentence += found[index];
    }
    sentence += '.';
    // A computer whose clock is wrong sees every certificate out of date.
    if ((faults & (G_TLS_CERTIFICATE_EXPIRED | G_TLS_CERTIFICATE_NOT_ACTIVATED)) != 0)
        sentence += " If your computer\u2019s date is wrong, setting it right may mend this.";
    return sentence;
}

} // namespace corvane::host
