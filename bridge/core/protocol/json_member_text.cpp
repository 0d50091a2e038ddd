#include "bridge/core/protocol/json_member_text.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace corvane::bridge {

namespace {

constexpr std::string_view k_byte_order_mark = "\xEF\xBB\xBF";

bool is_json_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skip_space(std::string_view text, std::size_t at)
{
    while (at < text.size() && is_json_space(text[at]))
        ++at;
    return at;
}

// One past the closing quote of the string that opens at `at`.
std::size_t string_end(std::string_view text, std::size_t at)
{
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    return text.size();
}

// One past the end of the value that begins at `at`.
std::size_t value_end(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return text.size();
    if (text[at] == '"')
        return string_end(text, at);
    if (text[at] == '{' || text[at] == '[') {
        std::size_t depth = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '"') {
                at = string_end(text, at);
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0)
                    return at + 1;
            }
            ++at;
        }
        return text.size();
    }
    while (
        at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' && !is_json_space(text[at]))
        ++at;
    return at;
}

// Whether the string literal `literal` names `key`; escapes are decoded only when there are any.
bool names(std::string_view literal, std::string_view key)
{
    std::string_view inner = literal.substr(1, literal.size() - 2);
    if (inner.find('\\') == std::string_view::npos)
        return inner == key;
    auto decoded = nlohmann::json::parse(literal, nullptr, false);
    return decoded.is_string() && decoded.get_ref<const std::string&>() == key;
}

} // namespace

std::optional<std::string_view> top_level_member_text(std::string_view checked, std::string_view key)
{
    std::size_t at = checked.starts_with(k_byte_order_mark) ? k_byte_order_mark.size() : 0;
    at = skip_space(checked, at);
    if (at >= checked.size() || checked[at] != '{')
        return std::nullopt;
    std::optional<std::string_view> found;
    at = skip_space(checked, at + 1);
    while (at < checked.size() && checked[at] == '"') {
        const std::size_t name_end = string_end(checked, at);
        const bool wanted = names(checked.substr(at, name_end - at), key);
        at = skip_space(checked, name_end); // the ":"
        at = skip_space(checked, at + 1);
        const std::size_t end = value_end(checked, at);
        if (wanted)
            found = checked.substr(at, end - at);
        at = skip_space(checked, end);
        if (at >= checked.size() || checked[at] != ',')
            break;
        at = skip_space(checked, at + 1);
    }
    return found;
}

} // namespace corvane::bridge
