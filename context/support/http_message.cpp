/*
 * Finds and replaces header fields by linear scan, folding only ASCII letters for the comparison,
 * so stored names keep their spelling.
 */
#include "context/support/http_message.hpp"

#include <algorithm>

namespace corvane::context {

namespace {
bool same_name(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? char(x + 32) : x) == (y >= 'A' && y <= 'Z' ? char(y + 32) : y);
    });
}
} // namespace

void HttpHeaders::set(std::string_view name, std::string value)
{
    // Removing all matches first leaves exactly one, placed last in the order.
    std::erase_if(m_fields, [&](const auto& field) { return same_name(field.first, name); });
    m_fields.emplace_back(std::string(name), std::move(value));
}

std::optional<std::string_view> HttpHeaders::get(std::string_view name) const
{
    // With duplicates the first field wins; the view points into m_fields.
    for (const auto& [field_name, value] : m_fields) {
        if (same_name(field_name, name))
            return std::string_view(value);
    }
    return std::nullopt;
}

} // namespace corvane::context
