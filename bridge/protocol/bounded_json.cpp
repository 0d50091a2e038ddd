#include "bridge/protocol/bounded_json.hpp"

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

} // namespace

Result<nlohmann::json> parse_page_json(std::string_view text)
{
    if (auto at = too_deep_at(text))
        return Error("recursion limit exceeded at line " + std::to_string(at->first) + " column "
            + std::to_string(at->second));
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
