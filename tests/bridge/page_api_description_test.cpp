// docs/page-api.json, the one description of the page API that docs/page-api.md and
// docs/corvane-shell.d.ts are generated from, against the code: it describes exactly the granted
// commands, every command of every registered group's table, every shell event with the payload the
// shell sends; and the shape check the whole-program command test applies to real answers tells a
// matching value from a differing one.
#include "bridge/groups/app_group.hpp"
#include "bridge/groups/builtin_groups.hpp"
#include "bridge/groups/event_group.hpp"
#include "bridge/groups/image_group.hpp"
#include "bridge/groups/menu_group.hpp"
#include "bridge/groups/path_group.hpp"
#include "bridge/groups/resources_group.hpp"
#include "bridge/groups/shell_page_event.hpp"
#include "bridge/groups/webview_group.hpp"
#include "bridge/groups/window_group.hpp"
#include "context/permissions/compiled_permissions.hpp"
#include "tests/support/page_api_description.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>
#include <variant>

namespace corvane::bridge {
namespace {

using corvane::testing::PageApiDescription;
using nlohmann::json;

// Loads the description anew for each test. This function returns a value, so it cannot use
// ASSERT: a failed load is recorded with EXPECT and an empty description is returned, and the
// calling test runs on, already marked as failed.
PageApiDescription description()
{
    auto loaded = PageApiDescription::load();
    EXPECT_TRUE(loaded) << loaded.error().message;
    return loaded ? std::move(loaded).value() : PageApiDescription();
}

using Tables = std::map<std::string, std::set<std::string>>;

// Adds the command names of `group`'s table when it is a `Group`.
template <typename Group> bool add_table(const CommandGroup& group, Tables& tables)
{
    // The pointer form of the cast gives null for another type instead of throwing, which lets the
    // caller try one group type after the other.
    if (dynamic_cast<const Group*>(&group) == nullptr)
        return false;
    // Creates the entry even if the table has no commands, so the group still counts as
    // registered. The key is the name the group reports at run time.
    auto& names = tables[std::string(group.name())];
    // The table belongs to the class, not to the `CommandGroup` interface, which is why the
    // concrete type has to be known here.
    for (const auto& entry : Group::k_commands)
        names.insert(std::string(entry.name));
    return true;
}

// The command tables of the groups registered at start-up, by group name.
Tables registered_tables()
{
    Tables tables;
    for (const auto& group : builtin_groups(context::ShellEnv {}, PageState {})) {
        // The chain stops at the first type that matches, so a group's names are added once. A
        // group of a type not listed here leaves `known` false.
        const bool known = add_table<AppGroup>(*group, tables) || add_table<EventGroup>(*group, tables)
            || add_table<ImageGroup>(*group, tables) || add_table<MenuGroup>(*group, tables)
            || add_table<PathGroup>(*group, tables) || add_table<ResourcesGroup>(*group, tables)
            || add_table<WebviewGroup>(*group, tables) || add_table<WindowGroup>(*group, tables);
        // A newly registered group fails here until its type is added to the chain above. Without
        // this check its commands would be missing from `tables` and look like commands of an
        // unregistered group.
        EXPECT_TRUE(known) << "the group " << group->name()
                           << " is registered, but this test does not read its table yet";
    }
    return tables;
}

// Tells whether the description says that the command never answers and lists exactly this error.
// The text is compared as a whole, without filling in placeholders, unlike `declares_error`.
bool fails_with(const PageApiDescription::Command& command, const std::string& text)
{
    return command.result == "never" && std::ranges::find(command.errors, text) != command.errors.end();
}

// Compares the keys in both directions: a granted command without a description fails, and so does
// a described command that is not granted.
TEST(PageApiDescription, DescribesExactlyTheGrantedCommands)
{
    auto authority = context::build_compiled_authority();
    ASSERT_TRUE(authority);
    std::set<std::string> granted;
    // Only the keys matter here; what each one is granted to is left aside.
    for (const auto& [key, grants] : authority->allowed())
        granted.insert(key);
    const PageApiDescription api = description();
    std::set<std::string> described;
    for (const auto& [key, command] : api.commands())
        described.insert(key);
    EXPECT_EQ(described, granted);
}

// Goes first from the tables to the description and then back. A described command falls into one
// of three cases: its group is not registered, its group has no handler for it, or it has a
// handler and nothing more is asked of it here.
TEST(PageApiDescription, DescribesEveryCommandOfTheTablesAndHowTheOthersFail)
{
    const PageApiDescription api = description();
    const Tables tables = registered_tables();
    // Two groups of one name would share an entry.
    ASSERT_EQ(tables.size(), builtin_groups(context::ShellEnv {}, PageState {}).size());
    for (const auto& [group, names] : tables) {
        for (const std::string& name : names) {
            // EXPECT lets the loop go on, so one run names every command that lacks a description.
            EXPECT_NE(api.command("plugin:" + group + "|" + name), nullptr)
                << "plugin:" << group << "|" << name
                << " is in its group's table but not in docs/page-api.json";
        }
    }
    for (const auto& [key, command] : api.commands()) {
        auto table = tables.find(command.group);
        // For example, `plugin:tray|new` must be described with "plugin tray not found" if no
        // group called tray is registered.
        if (table == tables.end()) {
            EXPECT_TRUE(fails_with(command, "plugin " + command.group + " not found"))
                << key << ": its group is not registered, so it fails with that text and never answers";
        } else if (!table->second.contains(command.name)) {
            EXPECT_TRUE(fails_with(command, "Command " + command.name + " not found"))
                << key << ": its group has no handler for it, so it fails with that text and never answers";
        }
    }
}

// One value of each alternative of a variant, value-initialised.
template <typename Variant, std::size_t... Index>
std::vector<Variant> each_alternative(std::index_sequence<Index...>)
{
    // The pack expands to one element for each index, so a variant of three alternatives gives the
    // indices 0, 1 and 2. Choosing by index instead of by type also works if two alternatives have
    // the same type. The braces copy their elements, so the variant must be copyable.
    return { Variant(std::in_place_index<Index>)... };
}
// Supplies the indices from the size of the variant, so an alternative added later is covered
// without a change here.
template <typename Variant> std::vector<Variant> each_alternative()
{
    return each_alternative<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>());
}

// Turns window and web view events into page events with `page_event_for`, checks each payload
// against its described type, and finally compares the two sets of event names.
TEST(PageApiDescription, DescribesEveryShellEventWithThePayloadTheShellSends)
{
    const PageApiDescription api = description();
    // Every kind of window and web view event, plus values that exercise the payloads' types.
    std::vector<host::WindowEventKind> window_events = each_alternative<host::WindowEventKind>();
    // Default values alone would not show a field described too narrowly. These add a negative
    // position, a fractional scale factor and a focus change with `true`, which may lead to
    // another event or payload than `false`.
    window_events.insert(window_events.end(),
        { host::FocusChanged { true }, host::Resized { { 1200, 800 } }, host::Moved { { -40, 25 } },
            host::ScaleFactorChanged { 1.5, { 2400, 1600 } }, host::ThemeChanged { context::Theme::Dark } });
    std::vector<host::WebviewEventKind> webview_events = each_alternative<host::WebviewEventKind>();
    // Mixes whole and fractional coordinates, and one and two paths, so both the numbers and the
    // list are put to the test.
    webview_events.insert(webview_events.end(),
        { host::DragEnter { { "/home/a/receipt.pdf" }, { 10.5, 20 } }, host::DragOver { { 11, 21.25 } },
            host::DragDrop { { "/home/a/receipt.pdf", "/home/a/b.png" }, { 12, 22 } } });

    std::vector<ShellPageEvent> sent;
    for (const auto& kind : window_events)
        sent.push_back(page_event_for(kind));
    for (const auto& kind : webview_events)
        sent.push_back(page_event_for(kind));

    // A set, because several values of the same kind can lead to the same event name.
    std::set<std::string> names;
    for (const ShellPageEvent& event : sent) {
        const std::string name(event.name);
        names.insert(name);
        auto described = api.events().find(name);
        // There is no type to check against. The comparison of names at the end reports the
        // missing event, so it is not reported twice.
        if (described == api.events().end())
            continue;
        // The payload is written out and parsed again, so the check sees the JSON a page would
        // get. Comparing with an empty list, rather than testing for emptiness, makes a failure
        // print the mismatches.
        EXPECT_EQ(
            api.mismatches(described->second, json::parse(event.payload.dump())), std::vector<std::string> {})
            << name << " sends " << event.payload.dump();
    }
    std::set<std::string> described;
    for (const auto& [name, payload] : api.events())
        described.insert(name);
    // Fails for a sent event that is not described and for a described event that none of the
    // values above produces.
    EXPECT_EQ(names, described);
}

// Both `type` and `value` are JSON texts. A type that is just a name is therefore a JSON string
// with its own quotes, as in "u32".
struct ShapeCase {
    const char* type;
    const char* value;
    bool matches;
};

// Tries the check itself, since a check that accepted everything would let the other tests pass
// for the wrong reason. Cases that must differ therefore stand beside those that must match.
TEST(PageApiDescription, ShapeCheckTellsMatchingAnswersFromDifferingOnes)
{
    const PageApiDescription api = description();
    // The u32 cases stand on both sides of the limit: 4294967295 matches and 4294967296 does not.
    // An object must have exactly the described members, so a size without `height` and one with
    // an extra `depth` both fail. A member marked with a question mark, such as `text?`, may be
    // absent or null, but a value of another type, such as 1, still fails.
    const ShapeCase cases[] = {
        { R"("string")", R"("Corvane")", true },
        { R"("string")", "null", false },
        { R"("u32")", "4294967295", true },
        { R"("u32")", "4294967296", false },
        { R"("u32")", "-1", false },
        { R"("u32")", "1.5", false },
        { R"("integer")", "-40", true },
        { R"("number")", "1.5", true },
        { R"("boolean")", "0", false },
        { R"("null")", "null", true },
        { R"("never")", "null", false },
        { R"("bytes")", "[1, 2]", false },
        { R"("PhysicalSize")", R"({ "width": 1200, "height": 800 })", true },
        { R"("PhysicalSize")", R"({ "width": 1200 })", false },
        { R"("PhysicalSize")", R"({ "width": 1200, "height": 800, "depth": 1 })", false },
        { R"("PhysicalPosition")", R"({ "x": -5, "y": 0 })", true },
        { R"("Theme")", R"("dark")", true },
        { R"("Theme")", R"("Dark")", false },
        { R"({ "oneOf": ["MonitorInfo", "null"] })", "null", true },
        { R"({ "oneOf": ["MonitorInfo", "null"] })",
            R"({ "name": null, "size": { "width": 1, "height": 1 }, "position": { "x": 0, "y": 0 },
                 "workArea": { "position": { "x": 0, "y": 0 }, "size": { "width": 1, "height": 1 } },
                 "scaleFactor": 1 })",
            true },
        { R"("MonitorInfo")",
            R"({ "name": "HDMI-1", "size": { "width": 1, "height": 1 }, "scaleFactor": 1 })", false },
        { R"("MenuReference")", R"([3920311, "menu-1"])", true },
        { R"("MenuReference")", R"([3920311, "menu-1", "Menu"])", false },
        { R"("MenuItemReference")", R"([7, "item", "Check"])", true },
        { R"("MenuItemReference")", R"([7, "item", "Menu"])", false },
        { R"({ "list": "WebviewEntry" })", R"([{ "window_label": "main", "label": "main" }])", true },
        { R"({ "list": "WebviewEntry" })", R"([{ "windowLabel": "main", "label": "main" }])", false },
        { R"({ "object": { "text?": "string" } })", R"({ "text": null })", true },
        { R"({ "object": { "text?": "string" } })", R"({})", true },
        { R"({ "object": { "text?": "string" } })", R"({ "text": 1 })", false },
    };
    for (const ShapeCase& shape : cases) {
        // An empty list of mismatches means that the value fits the type.
        auto found = api.mismatches(json::parse(shape.type), json::parse(shape.value));
        // `front()` is reached only when the list has an element.
        EXPECT_EQ(found.empty(), shape.matches) << shape.type << " and " << shape.value << ": "
                                                << (found.empty() ? "no mismatch" : found.front());
    }
}

// Here an error text is matched as a pattern, so an actual resource id or type message can stand
// where the description has a placeholder. The fixed parts must still agree to the last character.
TEST(PageApiDescription, ErrorTextsMatchWithTheirPlaceholdersFilledIn)
{
    const PageApiDescription api = description();
    struct ErrorCase {
        const char* key;
        const char* text;
        // Whether the command's described errors cover the text.
        bool declared;
    };
    // The id 4294967295 fits its placeholder, but the same sentence without its final full stop
    // does not. The argument and command names count too: `rid` is accepted for `size`, while
    // `label`, or `rid` with the command `rgba`, is not.
    const ErrorCase cases[] = {
        { "plugin:image|size", "The resource id 4294967295 is invalid.", true },
        { "plugin:image|size", "The resource id 7 is invalid", false },
        { "plugin:image|size",
            "invalid args `rid` for command `size`: invalid type: string \"1\", expected u32", true },
        { "plugin:image|size", "invalid args `label` for command `size`: invalid type", false },
        { "plugin:image|size", "invalid args `rid` for command `rgba`: invalid type", false },
        { "plugin:window|title", "window not found", true },
        { "plugin:window|title", "runtime error: failed to get monitor", true },
        { "plugin:window|title", "webview not found", false },
        { "plugin:app|register_listener", "Command register_listener not found", true },
        { "plugin:app|version", "Command version not found", false },
        { "plugin:tray|new", "plugin tray not found", true },
        { "plugin:path|resolve", "failed to read current dir: No such file or directory", true },
        { "plugin:menu|new", "invalid accelerator `Cmd+Nope`: unknown key `Nope`", true },
    };
    for (const ErrorCase& error : cases) {
        const auto* command = api.command(error.key);
        // Must stop the test, because the pointer is dereferenced next.
        ASSERT_NE(command, nullptr) << error.key;
        EXPECT_EQ(api.declares_error(*command, error.text), error.declared)
            << error.key << ": " << error.text;
    }
}

} // namespace
} // namespace corvane::bridge
