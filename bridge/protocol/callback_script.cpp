/*
 * Renders answers as JavaScript source that calls back into the page. json_callback_script first
 * checks the JSON, sends malformed text to the failure callback, and wraps large objects and
 * arrays in JSON.parse. Its paths all end in callback_script, which inserts the value source
 * verbatim.
 */
#include "bridge/protocol/callback_script.hpp"

#include "bridge/protocol/json_text.hpp"

#include <nlohmann/json.hpp>

namespace corvane::bridge {

namespace {

constexpr std::size_t k_inline_literal_limit = 10240;

// Called after accept() has refused the text: accept() yields only a bool, so a second parse
// obtains the parser's message.
std::string parse_error_text(std::string_view json)
{
    try {
        [[maybe_unused]] nlohmann::json parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        return error.what();
    }
    return "invalid JSON";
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
    // front() needs non-empty text, which accept() has ensured, since empty text is not JSON.
    if (json.size() <= k_inline_literal_limit || (json.front() != '{' && json.front() != '['))
        return callback_script(id, json);
    std::string literal = "JSON.parse('";
    literal.reserve(json.size() + json.size() / 8 + 16);
    // JSON's own backslashes are doubled so they survive the string literal: {"a":"x\ty"} is
    // written with \\t, and JSON.parse sees \t again.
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
    return callback_script(id, literal);
}

std::string json_byte_array(const std::vector<std::uint8_t>& bytes)
{
    std::string text = "[";
    // Up to three digits and a comma per byte, plus brackets.
    text.reserve(bytes.size() * 4 + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text.push_back(',');
        text.append(std::to_string(bytes[i]));
    }
    text.push_back(']');
    return text;
}

} // namespace corvane::bridge
