#include "bridge/core/protocol/bounded_json.hpp"

#include <string>
#include <vector>

namespace corvane::bridge {

namespace {

// The position of the first bracket that opens a level beyond the limit, outside strings.
std::optional<std::pair<std::size_t, std::size_t>> too_deep_at(std::string_view text)
{
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    std::size_t line = 1;
    std::size_t column = 0;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > k_json_nesting_limit)
                return std::pair { line, column };
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

Result<void> check_nesting(std::string_view text)
{
    if (auto at = too_deep_at(text))
        return Error("recursion limit exceeded at line " + std::to_string(at->first) + " column "
            + std::to_string(at->second));
    return {};
}

// Accepts every value and keeps the parser's error. The parser hands its handler the very
// exception it throws when it builds a value, so the text is the same either way.
struct SyntaxChecker {
    using Json = nlohmann::json;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(Json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        message = error.what();
        return false;
    }

    std::string message;
};

} // namespace

Result<void> check_page_json(std::string_view text)
{
    // The body of every command called without arguments needs no parser.
    if (text == "{}")
        return {};
    CORVANE_CHECK(check_nesting(text));
    SyntaxChecker checker;
    if (!nlohmann::json::sax_parse(text, &checker))
        return Error(std::move(checker.message));
    return {};
}

Result<nlohmann::json> parse_page_json(std::string_view text)
{
    CORVANE_CHECK(check_nesting(text));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return Error(error.what());
    }
}

void release_page_json(nlohmann::json& value)
{
    // Containers in the order they are reached from the top: every one comes after its parent, so
    // emptying them from the back clears children before their parents and never meets a
    // container that still holds another.
    std::vector<nlohmann::json*> containers;
    if (value.is_structured())
        containers.push_back(&value);
    for (std::size_t next = 0; next < containers.size(); ++next) {
        for (auto& element : *containers[next]) {
            if (element.is_structured())
                containers.push_back(&element);
        }
    }
    for (auto container = containers.rbegin(); container != containers.rend(); ++container)
        (*container)->clear();
}

} // namespace corvane::bridge
