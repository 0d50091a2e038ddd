#include "bridge/core/scripts/script_template.hpp"

#include <algorithm>

namespace corvane::bridge {

namespace {

constexpr std::string_view k_open = "__TEMPLATE_";
constexpr std::string_view k_close = "__";

} // namespace

std::string render_template(std::string_view source, std::initializer_list<TemplateValue> values)
{
    std::string rendered;
    rendered.reserve(source.size());
    std::size_t position = 0;
    while (position < source.size()) {
        std::size_t start = source.find(k_open, position);
        if (start == std::string_view::npos)
            break;
        std::size_t name_start = start + k_open.size();
        std::size_t end = source.find(k_close, name_start);
        if (end == std::string_view::npos)
            break;
        std::string_view name = source.substr(name_start, end - name_start);
        const TemplateValue* value = nullptr;
        for (const TemplateValue& candidate : values) {
            if (candidate.name == name)
                value = &candidate;
        }
        rendered.append(source.substr(position, start - position));
        if (value)
            rendered.append(value->literal);
        else
            rendered.append(source.substr(start, end + k_close.size() - start));
        position = end + k_close.size();
    }
    rendered.append(source.substr(std::min(position, source.size())));
    return rendered;
}

} // namespace corvane::bridge
