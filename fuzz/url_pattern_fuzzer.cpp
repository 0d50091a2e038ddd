// Feeds arbitrary pattern texts and page addresses to the URL-pattern matcher that decides which
// pages a grant covers, and the same texts to the label glob of window and web view grants. A
// copy of a compiled pattern must decide as the original does, and a label pattern without glob
// characters must match its own text.
//
// Input: the first line is the pattern, the rest the address (or label) it is matched against.
#include "context/permissions/label_pattern.hpp"
#include "context/permissions/url_pattern.hpp"
#include "fuzz/fuzz_input.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace corvane;
using namespace corvane::context;

void check_url_pattern(std::string_view text, std::string_view url)
{
    Result<UrlPattern> pattern = UrlPattern::parse(text);
    if (!pattern)
        return;
    fuzz::require(pattern->text() == text, "a pattern keeps its text");
    bool matches = pattern->matches(url);
    UrlPattern copy = *pattern;
    fuzz::require(copy.matches(url) == matches, "a copied pattern decides as the original");
}

void check_label_pattern(std::string_view text, std::string_view label)
{
    Result<LabelPattern> pattern = LabelPattern::parse(text);
    if (!pattern)
        return;
    (void)pattern->matches(label);
    if (text.find_first_of("*?[\\") == std::string_view::npos)
        fuzz::require(pattern->matches(text), "a label pattern without glob characters matches its own text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest = fuzz::input_text(data, size);
    std::string_view pattern = fuzz::next_line(rest);
    check_url_pattern(pattern, rest);
    check_label_pattern(pattern, rest);
    return 0;
}
