#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane::bridge {

// One value of a page-script template: every `__TEMPLATE_<name>__` in the script is replaced by
// `literal`, which is JavaScript source (a JSON text, usually) and is inserted as it is.
struct TemplateValue {
    std::string_view name;
    std::string_view literal;
};

// The script with its placeholders filled in. A placeholder without a value stays as it is, so a
// forgotten value shows up as a ReferenceError in the page instead of silently vanishing.
std::string render_template(std::string_view source, std::initializer_list<TemplateValue> values);

} // namespace corvane::bridge
