/*
 * Loads the JSON description of the page API into lookup tables and checks values and error texts
 * against them. Loading resolves shared arguments and error sets, so each command stands on its
 * own afterwards. Type expressions stay as raw JSON and are interpreted when a value is checked:
 * the checker walks type and value together, following named types through the type table, and
 * collects one line per mismatch. Error texts are turned into regular expressions when they are
 * compared.
 */
#include "tests/support/page_api_description.hpp"

#include "tests/support/test_environment.hpp"

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <regex>
#include <set>

namespace corvane::testing {

namespace {

using nlohmann::json;

// A value for a message: short, on one line.
std::string shown(const json& value)
{
    std::string text = value.dump();
    // A text of 81 characters is cut to 77 plus the three dots, so the result has at most 80.
    return text.size() > 80 ? text.substr(0, 77) + "..." : text;
}

// Callers pass a `low` of zero or less, which is why the unsigned branch compares with `high`
// alone. A number written as 1.0 is parsed as a float and is no integer here.
bool integer_within(const json& value, std::int64_t low, std::uint64_t high)
{
    if (!value.is_number_integer())
        return false;
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= high;
    const auto number = value.get<std::int64_t>();
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. With
    // low 0, -1 fails at the first comparison; with the 32-bit minimum as low, -5 passes without
    // reaching the cast.
    return number >= low && (number < 0 || static_cast<std::uint64_t>(number) <= high);
}

// Whether `value` is of a primitive type; nullopt when `name` is no primitive.
std::optional<bool> primitive_holds(const std::string& name, const json& value)
{
    constexpr auto u32_max = std::numeric_limits<std::uint32_t>::max();
    if (name == "string")
        return value.is_string();
    if (name == "boolean")
        return value.is_boolean();
    if (name == "number")
        return value.is_number();
    if (name == "integer")
        return integer_within(
            value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (name == "u8")
        return integer_within(value, 0, 255);
    if (name == "u32")
        return integer_within(value, 0, u32_max);
    // The upper bound is the largest 64-bit value, so this refuses just negative numbers and
    // non-integers.
    if (name == "index")
        return integer_within(value, 0, std::numeric_limits<std::uint64_t>::max());
    if (name == "null")
        return value.is_null();
    if (name == "json")
        return true;
    // Known names that no JSON value satisfies. Answering false rather than nullopt keeps check()
    // from looking them up as named types.
    if (name == "bytes" || name == "never")
        return false;
    return std::nullopt;
}

// The regular expression of an error text: "{name}" stands for any text, the rest is literal.
std::regex error_pattern(const std::string& text)
{
    static const std::regex placeholder(R"(\{[A-Za-z_]+\})");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern;
    // In the replacement, $& is the matched character, so "." becomes "\." in the pattern.
    auto literal = [&](const std::string& part) { pattern += std::regex_replace(part, special, R"(\$&)"); };
    std::sregex_iterator found(text.begin(), text.end(), placeholder);
    std::size_t from = 0;
    // For "no window {label}!" the placeholder is found at 10 with length 7: "no window " is added
    // as a literal, then the wildcard, and `from` becomes 17, which leaves "!" for the call after
    // the loop.
    for (; found != std::sregex_iterator(); ++found) {
        literal(text.substr(from, found->position() - from));
        // A plain "." would not match line breaks, and the inserted text may hold some.
        pattern += R"([\s\S]*)";
        from = found->position() + found->length();
    }
    literal(text.substr(from));
    return std::regex(pattern);
}

Result<PageApiDescription::Argument> read_argument(const json& argument, const json& shared)
{
    // A string refers to a shared argument by name. An unknown name yields a null value, which the
    // object test below turns into an Error.
    const json& entry = argument.is_string() ? shared.value(argument.get<std::string>(), json()) : argument;
    if (!entry.is_object() || !entry.contains("name") || !entry.contains("type"))
        return Error("argument " + argument.dump() + " is not described");
    return PageApiDescription::Argument { entry["name"].get<std::string>(), entry["type"],
        entry.value("optional", false) };
}

} // namespace

Result<PageApiDescription> PageApiDescription::load()
{
    const std::string path = (source_directory() / "docs" / "page-api.json").string();
    std::ifstream file(path);
    if (!file)
        return Error("cannot read " + path);
    json description = json::parse(file, nullptr, false);
    if (description.is_discarded())
        return Error(path + " is not JSON");
    return from_json(description);
}

// Required members are read with at(), which throws when one is missing; the catch below turns
// that, and a member of the wrong type, into an Error, so a half-read description is not returned.
Result<PageApiDescription> PageApiDescription::from_json(const json& description)
{
    PageApiDescription read;
    try {
        for (const auto& [name, entry] : description.at("types").items())
            read.m_types[name] = entry.at("type");
        for (const auto& [name, entry] : description.at("events").items())
            read.m_events[name] = entry.at("payload");
        const json& shared_arguments = description.at("arguments");
        const json& error_sets = description.at("errors");
        for (const auto& [group, group_entry] : description.at("groups").items()) {
            for (const auto& [name, entry] : group_entry.at("commands").items()) {
                // Group "window" and name "close" give the key "plugin:window|close".
                Command command { "plugin:" + group + "|" + name, group, name, {}, entry.at("result"), {} };
                // The member must exist, but a value other than an array leaves the argument list
                // empty.
                if (entry.at("args").is_array()) {
                    for (const json& argument : entry["args"])
                        command.arguments.push_back(CORVANE_TRY(read_argument(argument, shared_arguments)));
                }
                for (const json& error : entry.value("errors", json::array())) {
                    const auto text = error.get<std::string>();
                    // A leading "@" names an error set: "@io" is replaced by all the texts of the
                    // set "io", and an unknown set makes the load fail.
                    if (!text.starts_with("@")) {
                        command.errors.push_back(text);
                        continue;
                    }
                    for (const json& member : error_sets.at(text.substr(1)).at("texts"))
                        command.errors.push_back(member.get<std::string>());
                }
                // The map entry copies the key before it moves the command, so taking both from
                // the same object works.
                read.m_commands.emplace(command.key, std::move(command));
            }
        }
    } catch (const json::exception& error) {
        return Error(std::string("the page API description does not read: ") + error.what());
    }
    return read;
}

// Null for an unknown key. The pointer leads into m_commands, so it must not outlive this
// description.
const PageApiDescription::Command* PageApiDescription::command(const std::string& key) const
{
    auto found = m_commands.find(key);
    return found == m_commands.end() ? nullptr : &found->second;
}

std::vector<std::string> PageApiDescription::mismatches(const json& type, const json& value) const
{
    std::vector<std::string> found;
    check(type, value, "$", found);
    return found;
}

// Appends to `found` and goes on after a mismatch, so one call can report several members or
// elements. `path` names the place of `value` within the whole.
void PageApiDescription::check(
    const json& type, const json& value, const std::string& path, std::vector<std::string>& found) const
{
    auto differs = [&](const std::string& expected) {
        found.push_back(path + ": expected " + expected + ", got " + shown(value));
    };
    if (type.is_string()) {
        const auto name = type.get<std::string>();
        // Primitives come first, so a described type with the name of a primitive is not
        // consulted.
        if (auto holds = primitive_holds(name, value)) {
            if (!*holds)
                differs(name);
            return;
        }
        auto named = m_types.find(name);
        if (named == m_types.end()) {
            found.push_back(path + ": the description has no type " + name);
            return;
        }
        // The path is unchanged, because a type's name adds no level to the value.
        check(named->second, value, path, found);
        return;
    }
    // A type expression that is not a name is an object with a single member: its key is the form,
    // its value the content.
    if (!type.is_object() || type.size() != 1) {
        found.push_back(path + ": " + shown(type) + " is no type expression");
        return;
    }
    const std::string form = type.begin().key();
    const json& content = type.begin().value();
    if (form == "literal") {
        if (value != content)
            differs(content.dump());
    } else if (form == "oneOf") {
        for (const json& member : content) {
            // Each alternative is tried with a list of its own, so the mismatches of those that
            // fail do not reach `found`; if none fits, one line stands for all.
            if (mismatches(member, value).empty())
                return;
        }
        differs("one of " + content.dump());
    } else if (form == "list") {
        if (!value.is_array()) {
            differs("a list");
            return;
        }
        for (std::size_t index = 0; index < value.size(); ++index)
            check(content, value[index], path + "[" + std::to_string(index) + "]", found);
    } else if (form == "tuple") {
        // The equal length is settled first, so the loop can index both lists.
        if (!value.is_array() || value.size() != content.size()) {
            differs("a list of " + std::to_string(content.size()));
            return;
        }
        for (std::size_t index = 0; index < content.size(); ++index)
            check(content[index], value[index], path + "[" + std::to_string(index) + "]", found);
    } else if (form == "object") {
        if (!value.is_object()) {
            differs("an object");
            return;
        }
        std::set<std::string> declared;
        for (const auto& [member, member_type] : content.items()) {
            // "width?" declares an optional member "width"; the mark is not part of the name in
            // the value.
            const bool optional = member.ends_with("?");
            const std::string name = optional ? member.substr(0, member.size() - 1) : member;
            declared.insert(name);
            if (!value.contains(name)) {
                if (!optional)
                    found.push_back(path + ": the member " + name + " is missing");
                continue;
            }
            // An optional member may be absent or null. A required one that is null is still
            // checked, and passes only if its type admits null.
            if (!(optional && value[name].is_null()))
                check(member_type, value[name], path + "." + name, found);
        }
        // The second pass finds members the type does not mention, so an answer with extra data is
        // a mismatch too.
        for (const auto& [name, member] : value.items()) {
            if (!declared.contains(name))
                found.push_back(path + ": the member " + name + " is not declared");
        }
    } else {
        found.push_back(path + ": unknown type form " + form);
    }
}

bool PageApiDescription::declares_error(const Command& command, const std::string& text) const
{
    for (const std::string& error : command.errors) {
        // The whole text has to match, not just a part of it.
        if (std::regex_match(text, error_pattern(error)))
            return true;
    }
    // Argument errors are not listed per command. Only the beginning is compared, with the
    // command's bare name rather than its key; the reason after the colon is free.
    for (const Argument& argument : command.arguments) {
        const std::string wrapper
            = "invalid args `" + argument.name + "` for command `" + command.name + "`: ";
        if (text.starts_with(wrapper))
            return true;
    }
    return false;
}

} // namespace corvane::testing
