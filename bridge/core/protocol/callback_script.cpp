#include "bridge/core/protocol/callback_script.hpp"

#include "bridge/core/protocol/json_text.hpp"

#include <nlohmann/json.hpp>

namespace corvane::bridge {

namespace {

constexpr std::size_t k_inline_literal_limit = 10240;

void append_decimal(std::string& text, std::uint8_t value)
{
    if (value >= 100)
        text.push_back(static_cast<char>('0' + value / 100));
    if (value >= 10)
        text.push_back(static_cast<char>('0' + value / 10 % 10));
    text.push_back(static_cast<char>('0' + value % 10));
}

std::string parse_error_text(std::string_view json)
{
    try {
        [[maybe_unused]] nlohmann::json parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        return error.what();
    }
    return "invalid JSON";
}

// JSON.parse of `json` as a single-quoted string literal.
std::string json_parse_source(std::string_view json)
{
    std::string literal = "JSON.parse('";
    literal.reserve(json.size() + json.size() / 8 + 16);
    for (char c : json) {
        if (c == '\\' || c == '\'')
            literal.push_back('\\');
        // Whitespace between JSON tokens may be a line break, which ends a string literal early.
        if (c == '\n')
            literal.append("\\n");
        else if (c == '\r')
            literal.append("\\r");
        else
            literal.push_back(c);
    }
    literal.append("')");
    return literal;
}

// The callback script for JSON text known to be valid.
std::string valid_json_callback_script(std::uint32_t id, std::string_view json)
{
    if (json.size() <= k_inline_literal_limit || (json.front() != '{' && json.front() != '['))
        return callback_script(id, json);
    return callback_script(id, json_parse_source(json));
}

} // namespace

std::string callback_script(std::uint32_t id, std::string_view value_source)
{
    std::string script = "window.__SHELL_INTERNALS__.runCallback(";
    script.reserve(script.size() + 12 + value_source.size());
    script.append(std::to_string(id)).append(", ").append(value_source).append(")");
    return script;
}

std::string json_callback_script(std::uint32_t id, std::uint32_t failure_id, std::string_view json)
{
    if (!nlohmann::json::accept(json))
        return callback_script(failure_id, json_string(parse_error_text(json)));
    return valid_json_callback_script(id, json);
}

std::string byte_array_callback_script(std::uint32_t id, const std::vector<std::uint8_t>& bytes)
{
    return valid_json_callback_script(id, json_byte_array(bytes));
}

std::string json_byte_array(const std::vector<std::uint8_t>& bytes)
{
    std::string text = "[";
    text.reserve(bytes.size() * 4 + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text.push_back(',');
        append_decimal(text, bytes[i]);
    }
    text.push_back(']');
    return text;
}

} // namespace corvane::bridge
