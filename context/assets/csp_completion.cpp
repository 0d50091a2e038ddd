/*
 * Adds the hash sources of inline scripts and styles to a policy so that browsers accept that
 * inline code. The text is split into directives, the hashes are sorted by kind into script-src
 * and style-src, and the directives are joined into text again. With completion disabled the
 * configured text is returned unchanged; otherwise it comes out normalised, with lower-case names
 * and single spaces, even when there are no hashes to add.
 */
#include "context/assets/csp_completion.hpp"

#include <algorithm>
#include <optional>

namespace corvane::context {

namespace {

struct Directive {
    std::string name;
    std::vector<std::string> sources;
};

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::vector<std::string> split_words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_space(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i]))
            ++i;
        if (i > start)
            words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    return result;
}

// For example, "Script-Src 'self';; img-src *" yields script-src with 'self' and img-src with *;
// the empty piece is skipped. Sources keep their case, because hash values are case-sensitive.
std::vector<Directive> parse(std::string_view policy)
{
    std::vector<Directive> directives;
    while (!policy.empty()) {
        const std::size_t end = policy.find(';');
        auto words = split_words(policy.substr(0, end));
        policy = end == std::string_view::npos ? std::string_view {} : policy.substr(end + 1);
        if (words.empty())
            continue;
        Directive directive { lower(words.front()), {} };
        directive.sources.assign(
            std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
        directives.push_back(std::move(directive));
    }
    return directives;
}

// Returns the first directive of that name, which is also the one browsers honour when a name is
// repeated. The pointer holds only until the vector grows.
Directive* find(std::vector<Directive>& directives, std::string_view name)
{
    const auto found = std::find_if(
        directives.begin(), directives.end(), [&](const Directive& d) { return d.name == name; });
    return found == directives.end() ? nullptr : &*found;
}

void add_hashes(std::vector<Directive>& directives, const AssetSecurityPolicy& policy, std::string_view name,
    const std::vector<std::string>& hashes)
{
    if (hashes.empty())
        return;
    const bool untouched = std::any_of(policy.untouched_directives.begin(), policy.untouched_directives.end(),
        [&](const std::string& n) { return lower(n) == name; });
    if (untouched)
        return;
    Directive* directive = find(directives, name);
    if (!directive) {
        // Browsers use default-src when the specific directive is absent, so a new directive must
        // start with its sources or it would block what they allowed: "default-src 'self'" with a
        // script hash H becomes "default-src 'self'; script-src 'self' H". Without default-src
        // nothing restricts this kind, and adding a directive would start to.
        const Directive* fallback = find(directives, "default-src");
        if (!fallback)
            return;
        // The sources are copied into the temporary before push_back can reallocate and leave
        // `fallback` dangling; `directive` is taken afterwards for the same reason.
        directives.push_back(Directive { std::string(name), fallback->sources });
        directive = &directives.back();
    }
    // Browsers ignore 'unsafe-inline' once a hash is present, so adding one would block inline
    // code the policy allows.
    if (std::find(directive->sources.begin(), directive->sources.end(), "'unsafe-inline'")
        != directive->sources.end())
        return;
    for (const std::string& hash : hashes) {
        if (std::find(directive->sources.begin(), directive->sources.end(), hash) == directive->sources.end())
            directive->sources.push_back(hash);
    }
}

} // namespace

std::string complete_content_security_policy(
    const AssetSecurityPolicy& policy, std::span<const CspHash> hashes)
{
    if (policy.completion == AssetSecurityPolicy::Completion::Disabled)
        return policy.policy;

    std::vector<Directive> directives = parse(policy.policy);
    std::vector<std::string> script_hashes;
    std::vector<std::string> style_hashes;
    for (const CspHash& hash : hashes)
        (hash.kind == CspHash::Kind::Script ? script_hashes : style_hashes).push_back(hash.source);
    add_hashes(directives, policy, "script-src", script_hashes);
    add_hashes(directives, policy, "style-src", style_hashes);

    std::string text;
    for (const Directive& directive : directives) {
        if (!text.empty())
            text += "; ";
        text += directive.name;
        for (const std::string& source : directive.sources)
            text += ' ' + source;
    }
    return text;
}

} // namespace corvane::context
