/*
 * Finds a kind by its exact, case-sensitive name in the table and gathers the names it passes. A
 * text such as "menu" matches none, so its error lists all six.
 */
#include "bridge/core/menus/menu_kind.hpp"

namespace corvane::bridge {

Result<MenuKind> ArgReader<MenuKind>::read(const nlohmann::json& value)
{
    if (!value.is_string())
        return Error(invalid_type(value, "a menu item kind"));
    const auto& text = value.get_ref<const std::string&>();
    std::string expected;
    for (const auto& [kind, name] : k_menu_kinds) {
        if (name == text)
            return kind;
        expected += (expected.empty() ? "`" : ", `") + std::string(name) + "`";
    }
    return Error("unknown variant `" + text + "`, expected one of " + expected);
}

} // namespace corvane::bridge
