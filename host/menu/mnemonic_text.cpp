/*
 * Rewrites a menu text in one pass, looking one character ahead to tell "&&" from a single "&".
 */
#include "host/menu/mnemonic_text.hpp"

namespace corvane::host {

std::string to_gtk_mnemonic(std::string_view text)
{
    std::string converted;
    converted.reserve(text.size() + 2);
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '_') {
            converted += "__";
        } else if (c == '&') {
            // "&Cut && a_b" becomes "_Cut & a__b"; an "&" at the very end becomes "_".
            bool escaped = at + 1 < text.size() && text[at + 1] == '&';
            converted += escaped ? '&' : '_';
            if (escaped)
                ++at;
        } else {
            converted += c;
        }
    }
    return converted;
}

} // namespace corvane::host
