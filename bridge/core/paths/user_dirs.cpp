#include "bridge/core/paths/user_dirs.hpp"

#include <optional>

namespace corvane::bridge {

namespace {

constexpr std::string_view k_blank = " \t\r";

std::string_view trim(std::string_view text)
{
    std::size_t begin = text.find_first_not_of(k_blank);
    if (begin == std::string_view::npos)
        return {};
    std::size_t end = text.find_last_not_of(k_blank);
    return text.substr(begin, end - begin + 1);
}

bool is_variable_name(std::string_view name)
{
    if (!name.starts_with("XDG_") || !name.ends_with("_DIR") || name.size() <= 8)
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// The value of a shell word: double-quoted (with \" \\ \$ \` escapes) or bare up to a blank or
// a comment. Nothing but a comment may follow it.
std::optional<std::string> shell_word(std::string_view text)
{
    std::string value;
    std::size_t position = 0;
    if (text.starts_with('"')) {
        position = 1;
        bool closed = false;
        while (position < text.size()) {
            char c = text[position++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\\' && position < text.size()
                && std::string_view("\"\\$`").find(text[position]) != std::string_view::npos)
                c = text[position++];
            value += c;
        }
        if (!closed)
            return std::nullopt;
    } else {
        while (position < text.size() && k_blank.find(text[position]) == std::string_view::npos
            && text[position] != '#' && text[position] != '"' && text[position] != '\'')
            value += text[position++];
    }
    std::string_view rest = trim(text.substr(position));
    if (!rest.empty() && !rest.starts_with('#'))
        return std::nullopt;
    return value;
}

std::optional<std::string> absolute_value(const std::string& value, std::string_view home)
{
    if (value == "$HOME" || value.starts_with("$HOME/")) {
        if (home.empty())
            return std::nullopt;
        std::string_view rest = std::string_view(value).substr(5);
        while (rest.starts_with('/'))
            rest.remove_prefix(1);
        std::string path(home);
        if (!rest.empty() && !path.ends_with('/'))
            path += '/';
        path += rest;
        return path;
    }
    if (value.starts_with('/'))
        return value;
    return std::nullopt;
}

} // namespace

std::map<std::string, std::string, std::less<>> parse_user_dirs(std::string_view text, std::string_view home)
{
    std::map<std::string, std::string, std::less<>> directories;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos)
            continue;
        std::string_view name = line.substr(0, equals);
        if (!is_variable_name(name))
            continue;
        auto value = shell_word(line.substr(equals + 1));
        if (!value)
            continue;
        if (auto path = absolute_value(*value, home))
            directories.insert_or_assign(std::string(name), std::move(*path));
    }
    return directories;
}

} // namespace corvane::bridge
