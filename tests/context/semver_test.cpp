#include "context/config/semver.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace corvane::context {
namespace {

// The valid and invalid samples published with the Semantic Versioning 2.0.0 grammar.
constexpr std::string_view valid_versions[] {
    "0.0.4",
    "1.2.3",
    "10.20.30",
    "1.1.2-prerelease+meta",
    "1.1.2+meta",
    "1.1.2+meta-valid",
    "1.0.0-alpha",
    "1.0.0-beta",
    "1.0.0-alpha.beta",
    "1.0.0-alpha.beta.1",
    "1.0.0-alpha.1",
    "1.0.0-alpha0.valid",
    "1.0.0-alpha.0valid",
    "1.0.0-alpha-a.b-c-somethinglong+build.1-aef.1-its-okay",
    "1.0.0-rc.1+build.1",
    "2.0.0-rc.1+build.123",
    "1.2.3-beta",
    "10.2.3-DEV-SNAPSHOT",
    "1.2.3-SNAPSHOT-123",
    "1.0.0",
    "2.0.0",
    "1.1.7",
    "2.0.0+build.1848",
    "2.0.1-alpha.1227",
    "1.0.0-alpha+beta",
    "1.2.3----RC-SNAPSHOT.12.9.1--.12+788",
    "1.2.3----R-S.12.9.1--.12+meta",
    "1.2.3----RC-SNAPSHOT.12.9.1--.12",
    "1.0.0+0.build.1-rc.10000aaa-kk-0.1",
    "1.0.0-0A.is.legal",
    "1.0.0+007",
    "18446744073709551615.0.0",
};

constexpr std::string_view invalid_versions[] {
    "",
    "1",
    "1.2",
    "1.2.3-0123",
    "1.2.3-0123.0123",
    "1.1.2+.123",
    "+invalid",
    "-invalid",
    "-invalid+invalid",
    "-invalid.01",
    "alpha",
    "alpha.beta",
    "alpha.beta.1",
    "alpha.1",
    "alpha+beta",
    "alpha_beta",
    "alpha.",
    "alpha..",
    "beta",
    "1.0.0-alpha_beta",
    "-alpha.",
    "1.0.0-alpha..",
    "1.0.0-alpha..1",
    "1.0.0-alpha...1",
    "01.1.1",
    "1.01.1",
    "1.1.01",
    "1.2.3.DEV",
    "1.2-SNAPSHOT",
    "1.2.31.2.3----RC-SNAPSHOT.12.09.1--..12+788",
    "1.2-RC-SNAPSHOT",
    "-1.0.3-gamma+b7718",
    "+justmeta",
    "9.8.7+meta+meta",
    "9.8.7-whatever+meta+meta",
    "99999999999999999999999.999999999999999999.99999999999999999----RC-SNAPSHOT.12.09.1---------------------"
    "-----------..12",
    // Grammatical, but beyond 64-bit numbers.
    "99999999999999999999999.999999999999999999.99999999999999999",
    "18446744073709551616.0.0",
    "1.2.3-",
    "1.2.3+",
    "v1.2.3",
    " 1.2.3",
    "1.2.3 ",
    "1..3",
    "1.2.3-a b",
};

TEST(SemVer, AcceptsTheValidSamplesAndFormatsThemBack)
{
    for (std::string_view text : valid_versions) {
        SCOPED_TRACE(text);
        auto version = parse_semver(text);
        ASSERT_TRUE(version) << version.error().message;
        EXPECT_EQ(to_string(*version), text);
    }
}

TEST(SemVer, RejectsTheInvalidSamples)
{
    for (std::string_view text : invalid_versions) {
        SCOPED_TRACE(text);
        auto version = parse_semver(text);
        ASSERT_FALSE(version) << to_string(*version);
        EXPECT_NE(version.error().message.find("invalid semantic version"), std::string::npos);
    }
}

TEST(SemVer, SplitsPreReleaseAndBuildMetadata)
{
    struct Case {
        std::string_view text;
        SemVer expected;
    };
    const Case cases[] {
        { "1.0.3", { 1, 0, 3, "", "" } },
        { "1.0.0-alpha-a.b-c+build.1-aef", { 1, 0, 0, "alpha-a.b-c", "build.1-aef" } },
        { "2.0.0+build-1.x", { 2, 0, 0, "", "build-1.x" } },
        { "10.20.30-rc.1", { 10, 20, 30, "rc.1", "" } },
        { "18446744073709551615.1.2", { 18446744073709551615u, 1, 2, "", "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto version = parse_semver(c.text);
        ASSERT_TRUE(version) << version.error().message;
        EXPECT_EQ(*version, c.expected);
    }
}

} // namespace
} // namespace corvane::context
