/*
 * Converts semantic version text to a SemVer and back. parse_semver works from the right, cutting
 * off build metadata, then the pre-release, then splitting the three numbers, so each check sees
 * only its own part. The helpers also receive the whole text, which lets every error quote the
 * full input. The first failure ends the parse and no partly filled version is returned.
 */
#include "context/config/semver.hpp"

#include <algorithm>
#include <charconv>

namespace corvane::context {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}
bool is_identifier_char(char c)
{
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}
bool all_digits(std::string_view text)
{
    // True for empty text, so callers rule that out first.
    return std::all_of(text.begin(), text.end(), is_digit);
}

Error invalid(std::string_view text, std::string_view why)
{
    return Error("invalid semantic version \"" + std::string(text) + "\": " + std::string(why));
}

// A numeric identifier: "0" or digits without a leading zero, within 64 bits.
Result<std::uint64_t> parse_number(std::string_view part, std::string_view text)
{
    if (part.empty() || !all_digits(part))
        return invalid(text, "major, minor and patch must be numbers");
    if (part.size() > 1 && part.front() == '0')
        return invalid(text, "numbers must not have leading zeros");
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // 18446744073709551615 is the largest number accepted; one more makes from_chars report an
    // error.
    if (error != std::errc() || end != part.data() + part.size())
        return invalid(text, "number out of range");
    return value;
}

// Dot-separated, non-empty identifiers of [0-9A-Za-z-]; pre-release numbers also without leading zeros.
enum class NumericRule { LeadingZerosAllowed, NoLeadingZeros };

Result<void> check_identifiers(std::string_view identifiers, NumericRule rule, std::string_view text)
{
    std::size_t start = 0;
    while (true) {
        std::size_t dot = identifiers.find('.', start);
        // For "rc.1" the first round takes "rc" up to the dot at 2, and the second starts at 3 and
        // takes "1" to the end.
        std::string_view identifier
            = identifiers.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Catches empty text as well as leading, doubled and trailing dots.
        if (identifier.empty())
            return invalid(text, "empty identifier");
        if (!std::all_of(identifier.begin(), identifier.end(), is_identifier_char))
            return invalid(text, "identifiers may only hold [0-9A-Za-z-]");
        // Rejects "01" but accepts "0" and "01a", since the rule concerns purely numeric
        // identifiers.
        if (rule == NumericRule::NoLeadingZeros && identifier.size() > 1 && identifier.front() == '0'
            && all_digits(identifier))
            return invalid(text, "numeric pre-release identifiers must not have leading zeros");
        if (dot == std::string_view::npos)
            return {};
        // After a trailing dot this equals the text's length, which substr still accepts; the next
        // round then sees an empty identifier.
        start = dot + 1;
    }
}

} // namespace

Result<SemVer> parse_semver(std::string_view text)
{
    SemVer version;
    std::string_view rest = text;
    // Build metadata may itself contain "-", so it is cut off first; the first "-" then starts the
    // pre-release.
    if (std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
        std::string_view build = rest.substr(plus + 1);
        CORVANE_CHECK(check_identifiers(build, NumericRule::LeadingZerosAllowed, text));
        version.build = build;
        // "1.2.3-rc.1+b-7" leaves "1.2.3-rc.1" here with build "b-7"; the next step splits that
        // into "1.2.3" and "rc.1".
        rest = rest.substr(0, plus);
    }
    if (std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
        std::string_view pre_release = rest.substr(dash + 1);
        CORVANE_CHECK(check_identifiers(pre_release, NumericRule::NoLeadingZeros, text));
        version.pre_release = pre_release;
        rest = rest.substr(0, dash);
    }

    std::size_t first_dot = rest.find('.');
    std::size_t second_dot = first_dot == std::string_view::npos ? first_dot : rest.find('.', first_dot + 1);
    if (second_dot == std::string_view::npos)
        return invalid(text, "expected major.minor.patch");
    version.major = CORVANE_TRY(parse_number(rest.substr(0, first_dot), text));
    version.minor = CORVANE_TRY(parse_number(rest.substr(first_dot + 1, second_dot - first_dot - 1), text));
    version.patch = CORVANE_TRY(parse_number(rest.substr(second_dot + 1), text));
    return version;
}

std::string to_string(const SemVer& version)
{
    std::string text = std::to_string(version.major) + "." + std::to_string(version.minor) + "."
        + std::to_string(version.patch);
    if (!version.pre_release.empty())
        text += "-" + version.pre_release;
    if (!version.build.empty())
        text += "+" + version.build;
    return text;
}

} // namespace corvane::context
