#pragma once

#include "context/support/result.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::context {

// A version by the Semantic Versioning 2.0.0 grammar. Pre-release and build metadata are kept as
// their dot-separated text, without the leading "-" or "+"; empty when absent.
struct SemVer {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release;
    std::string build;

    friend bool operator==(const SemVer&, const SemVer&) = default;
};

Result<SemVer> parse_semver(std::string_view text);

// "major.minor.patch", then "-" pre-release and "+" build metadata when present.
std::string to_string(const SemVer& version);

} // namespace corvane::context
