#include "bridge/core/protocol/media_type.hpp"

#include "context/support/http_text.hpp"

#include <cctype>

namespace corvane::bridge {

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t';
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
    }

    bool done() const { return m_position == m_text.size(); }
    void skip_space()
    {
        while (!done() && is_space(m_text[m_position]))
            ++m_position;
    }
    bool take(char c)
    {
        if (done() || m_text[m_position] != c)
            return false;
        ++m_position;
        return true;
    }
    std::string_view token()
    {
        std::size_t start = m_position;
        while (!done() && context::is_http_token_char(static_cast<unsigned char>(m_text[m_position])))
            ++m_position;
        return m_text.substr(start, m_position - start);
    }
    bool quoted_string()
    {
        if (!take('"'))
            return false;
        while (!done()) {
            char c = m_text[m_position++];
            if (c == '"')
                return true;
            if (c == '\\' && !done())
                ++m_position;
        }
        return false;
    }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

} // namespace

std::optional<std::string> media_type_essence(std::string_view value)
{
    Reader reader(value);
    reader.skip_space();
    std::string_view type = reader.token();
    if (type.empty() || !reader.take('/'))
        return std::nullopt;
    std::string_view subtype = reader.token();
    if (subtype.empty())
        return std::nullopt;
    reader.skip_space();
    while (reader.take(';')) {
        reader.skip_space();
        if (reader.done())
            break;
        if (reader.token().empty() || !reader.take('='))
            return std::nullopt;
        if (reader.token().empty() && !reader.quoted_string())
            return std::nullopt;
        reader.skip_space();
    }
    if (!reader.done())
        return std::nullopt;
    std::string essence;
    essence.reserve(type.size() + 1 + subtype.size());
    for (char c : type)
        essence.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    essence.push_back('/');
    for (char c : subtype)
        essence.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return essence;
}

} // namespace corvane::bridge
