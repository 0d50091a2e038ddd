/*
 * Reads the item of a predefined menu entry, written as a bare name or as an object with one
 * member. Both ways look the name up through predefined_kind, and only About may use the object
 * form. Its record then goes through the AboutRecord reader.
 */
#include "bridge/core/menus/predefined_item.hpp"

#include "bridge/core/menus/json_fields.hpp"

namespace corvane::bridge {

namespace {

// Matches the exact name and collects the others for the error. An entry added to the host's table
// is therefore accepted and listed without a change here.
Result<host::PredefinedKind> predefined_kind(const std::string& name)
{
    std::string expected;
    for (const auto& info : host::k_predefined_items) {
        if (info.name == name)
            return info.kind;
        expected += (expected.empty() ? "`" : ", `") + std::string(info.name) + "`";
    }
    return Error("unknown variant `" + name + "`, expected one of " + expected);
}

} // namespace

// Every member is optional, so {} gives a record with nothing set. Keys are the page's camelCase
// names, as shortVersion for short_version.
Result<AboutRecord> ArgReader<AboutRecord>::read(const nlohmann::json& value)
{
    if (!value.is_object())
        return Error(invalid_type(value, "struct AboutMetadata"));
    AboutRecord about;
    about.name = CORVANE_TRY(optional_field<std::string>(value, "name"));
    about.version = CORVANE_TRY(optional_field<std::string>(value, "version"));
    about.short_version = CORVANE_TRY(optional_field<std::string>(value, "shortVersion"));
    about.authors = CORVANE_TRY(optional_field<std::vector<std::string>>(value, "authors"));
    about.comments = CORVANE_TRY(optional_field<std::string>(value, "comments"));
    about.copyright = CORVANE_TRY(optional_field<std::string>(value, "copyright"));
    about.license = CORVANE_TRY(optional_field<std::string>(value, "license"));
    about.website = CORVANE_TRY(optional_field<std::string>(value, "website"));
    about.website_label = CORVANE_TRY(optional_field<std::string>(value, "websiteLabel"));
    about.credits = CORVANE_TRY(optional_field<std::string>(value, "credits"));
    about.icon = CORVANE_TRY(optional_field<IconArg>(value, "icon"));
    return about;
}

Result<PredefinedItem> ArgReader<PredefinedItem>::read(const nlohmann::json& value)
{
    if (value.is_string()) {
        auto kind = CORVANE_TRY(predefined_kind(value.get<std::string>()));
        // "About" alone is the About item without a record.
        return PredefinedItem { kind, std::nullopt };
    }
    if (value.is_object() && value.size() == 1) {
        const auto [name, record] = only_member(value);
        auto kind = CORVANE_TRY(predefined_kind(name));
        // The name is looked up before this test, so an unknown name gets the list of variants,
        // while a known one such as { "Copy": null } is told that it takes no data.
        if (kind != host::PredefinedKind::About)
            return Error(invalid_type(value, "a unit variant for `" + name + "`"));
        // A null record reads as empty, which makes { "About": null } equal to the plain string
        // "About".
        return PredefinedItem { kind, CORVANE_TRY(ArgReader<std::optional<AboutRecord>>::read(record)) };
    }
    return Error(invalid_type(value, "enum Predefined"));
}

} // namespace corvane::bridge
