/*
 * Checks the text that describe_certificate_faults() makes from a set of GTlsCertificateFlags. A
 * table pairs flag sets with the whole expected text, which pins the wording, the order of the
 * faults and the way they are joined. A separate test pins when the hint about the computer's
 * clock appears. No certificate or connection is needed: flags go in, text comes out.
 */
#include "host/policies/certificate_faults.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct FaultCase {
    const char* what;
    // Kept as an integer because flags joined with | are no longer of the enum type; the test
    // casts them back.
    unsigned faults; // GTlsCertificateFlags
    const char* sentence;
};

class CertificateFaultsTest : public ::testing::TestWithParam<FaultCase> { };

TEST_P(CertificateFaultsTest, SaysWhatIsWrongInPlainWords)
{
    const FaultCase& c = GetParam();
    // The suite has no name generator, so its tests are only numbered; c.what tells which row
    // failed.
    EXPECT_EQ(describe_certificate_faults(static_cast<GTlsCertificateFlags>(c.faults)), c.sentence) << c.what;
}

// The order of the text is not that of the bits: UNKNOWN_CA is 1 and BAD_IDENTITY is 2, yet
// "three" names the identity first. "Its certificate" is said once, and the clock hint is a
// sentence of its own at the end.
INSTANTIATE_TEST_SUITE_P(Faults, CertificateFaultsTest,
    ::testing::Values(FaultCase { "another site's", G_TLS_CERTIFICATE_BAD_IDENTITY,
                          "Its certificate belongs to another site." },
        FaultCase { "untrusted issuer", G_TLS_CERTIFICATE_UNKNOWN_CA,
            "Its certificate was not issued by an authority this computer trusts." },
        FaultCase { "expired", G_TLS_CERTIFICATE_EXPIRED,
            "Its certificate has expired. If your computer\u2019s date is wrong, setting it right may mend "
            "this." },
        FaultCase { "not yet valid", G_TLS_CERTIFICATE_NOT_ACTIVATED,
            "Its certificate is not valid yet. If your computer\u2019s date is wrong, setting it right may "
            "mend "
            "this." },
        FaultCase { "revoked", G_TLS_CERTIFICATE_REVOKED, "Its certificate has been revoked by its issuer." },
        FaultCase {
            "weak", G_TLS_CERTIFICATE_INSECURE, "Its certificate uses a protection that is no longer safe." },
        // Several at once: the identity first, then the issuer, then the dates.
        FaultCase { "two", G_TLS_CERTIFICATE_EXPIRED | G_TLS_CERTIFICATE_BAD_IDENTITY,
            "Its certificate belongs to another site and has expired. If your computer\u2019s date is wrong, "
            "setting it right may mend this." },
        FaultCase { "three",
            G_TLS_CERTIFICATE_UNKNOWN_CA | G_TLS_CERTIFICATE_BAD_IDENTITY | G_TLS_CERTIFICATE_INSECURE,
            "Its certificate belongs to another site, was not issued by an authority this computer trusts "
            "and "
            "uses a protection that is no longer safe." },
        // Nothing GIO names: the check failed all the same.
        FaultCase { "generic", G_TLS_CERTIFICATE_GENERIC_ERROR, "Its certificate could not be verified." },
        FaultCase { "no flag", 0, "Its certificate could not be verified." }));

TEST(CertificateFaults, OnlyFaultsOfTheDatesMentionTheClock)
{
    const char* hint = "computer\u2019s date";
    EXPECT_THAT(describe_certificate_faults(G_TLS_CERTIFICATE_UNKNOWN_CA), Not(HasSubstr(hint)));
    EXPECT_THAT(describe_certificate_faults(static_cast<GTlsCertificateFlags>(
                    G_TLS_CERTIFICATE_UNKNOWN_CA | G_TLS_CERTIFICATE_NOT_ACTIVATED)),
        HasSubstr(hint));
}

} // namespace
} // namespace corvane::host
