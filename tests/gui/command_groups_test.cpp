// Every command granted to the store's page, called from the page through the real bridge of the
// real shell: the page runs a table of calls with window.__SHELL_INTERNALS__.invoke and reports
// each answer or error to the store; the test checks them against the table, and against the page
// API's description (docs/page-api.json, which the store developers' reference and declarations
// are generated from): each answer has its declared result type, each failure a declared text.
#include "context/permissions/compiled_permissions.hpp"
#include "tests/support/page_api_description.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/test_store.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

using nlohmann::json;

// docs/page-api.json, read once.
const PageApiDescription& page_api()
{
    // The lambda runs at the first call only, so the table, the disagreement check and the closing
    // loop of the test all read the same loaded description.
    static const PageApiDescription description = [] {
        auto loaded = PageApiDescription::load();
        // A description that can't be loaded fails the running test without ending it. Callers
        // then get a default-constructed description, so they can use the reference without
        // checking it.
        if (!loaded)
            ADD_FAILURE() << loaded.error().message;
        return loaded ? std::move(loaded).value() : PageApiDescription();
    }();
    return description;
}

// Runs the calls of /groups/cases.json in order and reports { results, saved }. In the arguments,
// "$callback" becomes a new page callback id, "$channel" a channel to one, "$name" the result saved under
// that name by an earlier call ("save"), "$name.N" its member N and "$name.N.M" that member's member
// M. Byte results are reported as { bytes: [...] } with `arrayBuffer` set; an object's member order
// is reported as `keys`.
constexpr const char* k_calls_page = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>command groups</title>
<script src="/report.js"></script>
<script>
(async function () {
    "use strict";
    const internals = window.__SHELL_INTERNALS__;
    const cases = await (await fetch("/groups/cases.json")).json();
    const saved = {};
    const fill = (value) => {
        if (value === "$callback")
            return internals.transformCallback(() => {});
        if (value === "$channel")
            return "__CHANNEL__:" + internals.transformCallback(() => {});
        if (typeof value === "string" && value.startsWith("$")) {
            const [name, ...indexes] = value.slice(1).split(".");
            return indexes.reduce((member, index) => member[Number(index)], saved[name]);
        }
        if (Array.isArray(value))
            return value.map(fill);
        if (value && typeof value === "object")
            return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, fill(v)]));
        return value;
    };
    const results = [];
    for (const call of cases) {
        const result = { key: call.key };
        try {
            let value = await internals.invoke(call.key, fill(call.args));
            result.arrayBuffer = value instanceof ArrayBuffer;
            if (value instanceof ArrayBuffer)
                value = { bytes: Array.from(new Uint8Array(value)) };
            result.ok = true;
            result.value = value === undefined ? null : value;
            if (value && typeof value === "object" && !Array.isArray(value))
                result.keys = Object.keys(value);
            if (Array.isArray(value) && value.length && typeof value[0] === "object")
                result.keys = Object.keys(value[0]);
            if (call.save)
                saved[call.save] = value;
        } catch (error) {
            result.ok = false;
            // The shell rejects with strings; anything else is a page-side failure, kept readable.
            result.value = typeof error === "string" ? error : "thrown: " + String(error);
        }
        results.push(result);
    }
    window.corvaneReport("groups", { results: results, saved: saved });
})();
</script></head><body></body></html>)html";

// What a call must answer: a value, an error text, or a check of the reported result.
struct Expect {
    // `result` is the page's entry for the call, with `ok`, `value` and, where they apply,
    // `arrayBuffer` and `keys`. `saved` is the page's map as it stood after the last call, not at
    // the time of this one, so a name saved twice would show its later value to the checks of
    // earlier rows too.
    std::function<bool(const json& result, const json& saved)> holds;
    // Printed after "expected it" when the check does not hold.
    std::string description;
};

// The page turns an undefined answer into null, so `ok(nullptr)` also covers commands that resolve
// with nothing. Bytes arrive wrapped: the pixels 1, 2, 3, 4 are compared as { "bytes": [1, 2, 3,
// 4] }. Objects compare equal whatever the order of their members; where the order matters, a
// check has to read `keys`.
Expect ok(json value)
{
    // The default of false keeps an entry without an `ok` from passing as an answer.
    return { [value](const json& r, const json&) { return r.value("ok", false) && r["value"] == value; },
        "resolves with " + value.dump() };
}

// Compares the whole text. The page prefixes whatever it catches that is not a string with
// "thrown: ", so an exception of its own script does not match a text of the shell.
Expect fails(std::string text)
{
    // The default is true here, the opposite of `ok()`: an entry without an `ok` must not pass as
    // a rejection either.
    return { [text](const json& r, const json&) { return !r.value("ok", true) && r["value"] == text; },
        "rejects with " + text };
}

// For answers that vary from run to run, such as ids or the theme. `check` runs only when the call
// resolved, so it is not handed an error text and can look at the value straight away.
Expect resolves(std::function<bool(const json& value)> check, std::string what)
{
    return { [check](const json& r, const json&) { return r.value("ok", false) && check(r["value"]); },
        "resolves with " + what };
}

// For rejections of which the table fixes only the beginning, for example an unknown variant,
// where the list of accepted variants that follows "expected " is left open.
Expect fails_starting(std::string prefix)
{
    return { [prefix](const json& r, const json&) {
                // The type is tested before `get`, which throws on a value that is not a string.
                return !r.value("ok", true) && r["value"].is_string()
                    && r["value"].get<std::string>().starts_with(prefix);
            },
        "rejects with a text starting " + prefix };
}

// The error of a rid that holds an object of another kind: the rid saved under `save`.
Expect invalid_rid(std::string save)
{
    // Ids differ from run to run, so the expected text is put together from the report. Element 0
    // of the saved reference is its rid: if `item` was saved as [52, "groups-item"], the text must
    // be "The resource id 52 is invalid." `dump()` writes the number without quotes.
    return { [save](const json& r, const json& saved) {
                return !r.value("ok", true)
                    && r["value"] == "The resource id " + saved[save][0].dump() + " is invalid.";
            },
        "rejects with the invalid-id text of $" + save };
}

// [rid, id]: a menu or an item made by `new`.
Expect menu_reference()
{
    return resolves(
        [](const json& v) {
            // The size is tested before the elements are indexed. The JSON parser stores a whole
            // number as unsigned only when it is not negative, so a negative or fractional rid
            // fails.
            return v.is_array() && v.size() == 2 && v[0].is_number_unsigned() && v[1].is_string();
        },
        "a reference [rid, id]");
}

// [rid, id] of the menu saved under `save`, under a new rid.
Expect same_menu_as(std::string save)
{
    // The id tells which menu it is and the rid is only a handle to it. With [7, "m"] saved, an
    // answer of [9, "m"] holds, while [7, "m"] (the old handle) and [9, "n"] (another menu) do
    // not.
    return { [save](const json& r, const json& saved) {
                const json& v = r["value"];
                return r.value("ok", false) && v.is_array() && v.size() == 2 && v[1] == saved[save][1]
                    && v[0] != saved[save][0];
            },
        "the menu $" + save + " again, under a new rid" };
}

// Shared by the checks of a single item and of a list. The order of the tests matters: an answer
// of null, as `get` gives for an unknown id, stops at the first one, and a two-element menu
// reference stops at the size before `v[2]` is read.
bool is_item_reference(const json& v, const std::string& kind)
{
    return v.is_array() && v.size() == 3 && v[0].is_number_unsigned() && v[1].is_string() && v[2] == kind;
}

// [rid, id, kind]; any id when `id` is empty.
Expect item_reference(std::string id, std::string kind)
{
    // An empty `id` is for items whose options named none. The row that removes position 0 takes
    // out the item "First", which was prepended with a text alone, so its id can't be known
    // beforehand.
    return resolves(
        [id, kind](const json& v) { return is_item_reference(v, kind) && (id.empty() || v[1] == id); },
        "an item reference [rid, " + (id.empty() ? "id" : id) + ", " + kind + "]");
}

// A list of item references of these kinds, in order.
Expect item_kinds(std::vector<std::string> kinds)
{
    // Checks order and number together, so the rows that read a menu's items also show where an
    // append, a prepend or an insert put the new one.
    return resolves(
        [kinds](const json& v) {
            // Equal sizes are settled first: the loop indexes both lists with the same `i`, and an
            // extra item at the end would otherwise go unnoticed.
            if (!v.is_array() || v.size() != kinds.size())
                return false;
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                if (!is_item_reference(v[i], kinds[i]))
                    return false;
            }
            return true;
        },
        "item references of kinds " + json(kinds).dump());
}

// Width and height must be whole and not negative. The object test comes first because looking up
// a member by name in any other kind of value throws.
bool is_size(const json& v)
{
    return v.is_object() && v["width"].is_number_unsigned() && v["height"].is_number_unsigned();
}
// Unlike a size, a position may be negative, since a window can lie left of or above the origin:
// `is_number_integer` accepts both signs, while a fraction fails.
bool is_position(const json& v)
{
    return v.is_object() && v["x"].is_number_integer() && v["y"].is_number_integer();
}

// One row of the table. Rows run in the order of the table within one page of one shell, so a row
// may use what earlier rows made and sees what they changed.
struct Call {
    std::string key;
    // Sent to the page as it stands and filled in there just before the call. The page takes each
    // string that starts with "$" for a placeholder, at any depth, so a literal text can't begin
    // with that sign.
    json args;
    Expect expect;
    // The name under which the page keeps the answer for later rows; when empty, the answer is not
    // kept. "callback" and "channel" won't do as names, as the page gives "$callback" and
    // "$channel" a meaning of their own.
    std::string save = {};
};

// Compared with the `keys` the page reports, as an array and therefore in order. The reported
// value itself can't show the order, because the JSON library sorts an object's members by name
// when it parses them.
const std::vector<std::string> k_monitor_members = { "name", "size", "position", "workArea", "scaleFactor" };

// The main window is defined 1200 x 800; under Wayland the title bar that GTK draws itself takes
// its height from them.
Expect inner_size_of_the_main_window()
{
    if (display_server() == DisplayServer::X11)
        return ok({ { "width", 1200 }, { "height", 800 } });
    // Only the height gives way to the title bar. With a bar of 40 pixels the answer would be 1200
    // x 760, which holds; a full 800 would mean that no bar was taken off.
    return resolves([](const json& v) { return v["width"] == 1200 && v["height"] > 0 && v["height"] < 800; },
        "1200 wide and less than 800 high");
}

// Under Wayland the outer size holds the margin GTK keeps around the window for its shadow.
Expect outer_size_of_the_main_window()
{
    if (display_server() == DisplayServer::X11)
        return resolves(is_size, "a size");
    // Both comparisons are strict: an outer size equal to the defined window would leave no room
    // for the margin. `is_size` goes first, so the members are known to be numbers when they are
    // compared.
    return resolves([](const json& v) { return is_size(v) && v["width"] > 1200 && v["height"] > 800; },
        "larger than the 1200 x 800 window");
}

// Wayland tells no client where its windows are.
Expect window_position()
{
    if (display_server() == DisplayServer::X11)
        return resolves(is_position, "a position");
    // The command still resolves here, with the origin, whereas `cursor_position` rejects on the
    // same display.
    return ok({ { "x", 0 }, { "y", 0 } });
}

// Declared ahead of its definition because `primary_monitor()` calls it.
Expect monitor_or_null();

// Weston names no primary monitor.
Expect primary_monitor()
{
    if (display_server() == DisplayServer::X11)
        return monitor_or_null();
    return ok(nullptr);
}

// Wayland gives no client the pointer's place on the screen.
Expect cursor_position()
{
    // Any number will do, fractions included, unlike a window's position, which must be whole.
    if (display_server() == DisplayServer::X11)
        return resolves([](const json& v) { return v["x"].is_number() && v["y"].is_number(); }, "a point");
    // With this row the command has no successful answer under Wayland, so
    // `answers_nowhere_on_this_display` has to name it. The two must change together.
    return fails("runtime error: failed to get cursor position");
}

// Exempts a command from the closing check of the test, which wants at least one successful answer
// from each described command. Under X11 it exempts nothing.
bool answers_nowhere_on_this_display(const std::string& key)
{
    return display_server() == DisplayServer::Wayland && key == "plugin:window|cursor_position";
}

// Null is a proper answer: which monitor the window or the point is on may be unknown.
Expect monitor_or_null()
{
    return { [](const json& r, const json&) {
                // Null is tested before the members: it has no "size" to look up, and the page
                // reports `keys` only for objects and for lists that start with one.
                return r.value("ok", false)
                    && (r["value"].is_null()
                        || (is_size(r["value"]["size"]) && r["keys"] == k_monitor_members));
            },
        "a MonitorInfo in member order, or null" };
}

// `command` is the bare name, without the plugin prefix of the key. For "new" and "height" the
// text is "invalid args `height` for command `new`: command new missing required key height".
std::string missing(const std::string& command, const std::string& key)
{
    return "invalid args `" + key + "` for command `" + command + "`: command " + command
        + " missing required key " + key;
}

// Builds the rows in the order they run: the written ones by plugin, then the menu rows, the
// default menu read through what those saved, the tray, and last the rows made from the
// description. Moving a row can break others: "$rid" must be saved before it is used, and the row
// that expects it to be invalid must follow the one that closes it. A placeholder whose name was
// never saved makes its call fail in the page with a "thrown: " text.
std::vector<Call> calls()
{
    // The resource directory of a shell run from its build tree is the executable's directory.
    std::string resource_dir = std::filesystem::path(shell_binary()).parent_path().string();
    // The end of the rejection of a directory number that is not accepted. The table tries 0, just
    // below the range, and 11, which resolves to the resource directory.
    std::string numbers = "expected one of: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, "
                          "19, 20, 21, 22, 23";
    std::vector<Call> table = {
        // app
        { "plugin:app|version", json::object(), ok("1.0.3") },
        { "plugin:app|name", json::object(), ok("Corvane E-Commerce") },
        { "plugin:app|identifier", json::object(), ok("com.corvane.ecommerce") },
        { "plugin:app|runtime_version", json::object(), ok("2.11.5") },
        { "plugin:app|bundle_type", json::object(), ok("deb") },
        { "plugin:app|supports_multiple_windows", json::object(), ok(true) },
        { "plugin:app|register_listener", json::object(), fails("Command register_listener not found") },
        { "plugin:app|remove_listener", json::object(), fails("Command remove_listener not found") },
        // event
        { "plugin:event|listen",
            { { "event", "groups-test" }, { "target", { { "kind", "Any" } } }, { "handler", "$callback" } },
            resolves([](const json& v) { return v.is_number_unsigned(); }, "a listener id"), "listener" },
        { "plugin:event|emit", { { "event", "groups-test" }, { "payload", 1 } }, ok(nullptr) },
        { "plugin:event|emit_to", { { "target", { { "kind", "App" } } }, { "event", "groups-test" } },
            ok(nullptr) },
        { "plugin:event|unlisten", { { "event", "groups-test" }, { "eventId", "$listener" } }, ok(nullptr) },
        // image and resources
        { "plugin:image|new", { { "rgba", { 1, 2, 3, 4 } }, { "width", 1 }, { "height", 1 } },
            resolves([](const json& v) { return v.is_number_unsigned(); }, "a resource id"), "rid" },
        { "plugin:image|new", { { "rgba", { 0, 0, 0, 0 } }, { "width", 1 }, { "height", 1 } },
            { [](const json& r, const json& saved) {
                 // Ids must not be guessable by counting on. If the first image got 41, the second
                 // may be neither 41 nor 42. `rid` is saved by one row only, so the final map
                 // still holds the first image's id here.
                 return r.value("ok", false) && r["value"] != saved["rid"]
                     && r["value"] != saved["rid"].get<std::uint64_t>() + 1;
             },
                "another id, not the next number" },
            "rid2" },
        { "plugin:image|size", { { "rid", "$rid" } }, ok({ { "width", 1 }, { "height", 1 } }) },
        { "plugin:image|rgba", { { "rid", "$rid" } }, ok({ { "bytes", { 1, 2, 3, 4 } } }) },
        // The pixels stream from the request's text into bytes: a wrong argument fails as it would
        // from a tree.
        { "plugin:image|new", { { "rgba", { 1, 256 } }, { "width", 1 }, { "height", 1 } },
            fails("invalid args `rgba` for command `new`: invalid value: integer `256`, expected u8") },
        { "plugin:image|new", { { "rgba", "1234" }, { "width", 1 }, { "height", 1 } },
            fails("invalid args `rgba` for command `new`: invalid type: string \"1234\", expected a "
                  "sequence") },
        { "plugin:image|new", { { "rgba", json::array() }, { "width", -1 }, { "height", 1 } },
            fails("invalid args `width` for command `new`: invalid value: integer `-1`, expected u32") },
        { "plugin:image|new", { { "rgba", json::array() }, { "width", 1 } },
            fails(missing("new", "height")) },
        { "plugin:image|from_bytes", { { "bytes", { 1 } } },
            fails("reading an image from bytes is not supported by this build") },
        { "plugin:image|from_path", { { "path", "/tmp/a.png" } },
            fails("reading an image from a file path is not supported by this build") },
        { "plugin:resources|close", { { "rid", "$rid" } }, ok(nullptr) },
        { "plugin:image|size", { { "rid", "$rid" } },
            { [](const json& r, const json& saved) {
                 // The same text as in `invalid_rid`, but an image is saved as a bare number and
                 // not as a [rid, id] pair, so the saved value is used whole.
                 return !r.value("ok", true)
                     && r["value"] == "The resource id " + saved["rid"].dump() + " is invalid.";
             },
                "rejects with the invalid-id text" } },
        // path
        { "plugin:path|resolve_directory", { { "directory", 11 }, { "path", "../icons/a.png" } },
            ok(resource_dir + "/_up_/icons/a.png") },
        { "plugin:path|resolve_directory", { { "directory", 0 } },
            fails("invalid args `directory` for command `resolve_directory`: invalid value: 0, " + numbers) },
        { "plugin:path|resolve", { { "paths", { "/srv", "shop", "..", "www" } } }, ok("/srv/www") },
        { "plugin:path|normalize", { { "path", "a/./b/../c/" } }, ok("a/c/") },
        { "plugin:path|normalize", { { "path", "../../x" } }, ok("../../x") },
        { "plugin:path|join", { { "paths", { "a", "", "b/", "../c" } } }, ok("a/c") },
        { "plugin:path|join", { { "paths", { "..", "a" } } }, ok("../a") },
        { "plugin:path|dirname", { { "path", "/srv/www/index.html" } }, ok("/srv/www") },
        { "plugin:path|dirname", { { "path", "/" } }, fails("path does not have a parent") },
        { "plugin:path|extname", { { "path", "/srv/www/index.html" } }, ok("html") },
        { "plugin:path|extname", { { "path", "/tmp/.bashrc" } }, fails("path does not have an extension") },
        { "plugin:path|basename", { { "path", "/tmp/file.txt" }, { "ext", ".txt" } }, ok("file") },
        { "plugin:path|is_absolute", { { "path", "/tmp" } }, ok(true) },
        // webview
        { "plugin:webview|get_all_webviews", json::object(),
            ok(json::array({ { { "window_label", "main" }, { "label", "main" } } })) },
        { "plugin:webview|webview_position", json::object(), resolves(is_position, "a position") },
        { "plugin:webview|webview_size", { { "label", "main" } }, resolves(is_size, "a size") },
        { "plugin:webview|webview_size", { { "label", "nope" } }, fails("webview not found") },
        { "plugin:webview|internal_toggle_devtools", json::object(), ok(nullptr) },
        // window
        { "plugin:window|title", json::object(), ok("Corvane E-Commerce") },
        { "plugin:window|title", { { "label", "nope" } }, fails("window not found") },
        { "plugin:window|theme", json::object(),
            resolves([](const json& v) { return v == "light" || v == "dark"; }, "light or dark") },
        { "plugin:window|scale_factor", json::object(),
            resolves([](const json& v) { return v.is_number() && v >= 1; }, "a scale factor") },
        { "plugin:window|inner_size", json::object(), inner_size_of_the_main_window() },
        { "plugin:window|outer_size", json::object(), outer_size_of_the_main_window() },
        { "plugin:window|inner_position", json::object(), window_position() },
        { "plugin:window|outer_position", { { "label", "main" } }, window_position() },
        { "plugin:window|is_visible", json::object(), ok(true) },
        { "plugin:window|is_focused", json::object(),
            resolves([](const json& v) { return v.is_boolean(); }, "a flag") },
        { "plugin:window|is_minimized", json::object(), ok(false) },
        { "plugin:window|is_maximized", json::object(), ok(false) },
        { "plugin:window|is_fullscreen", json::object(), ok(false) },
        { "plugin:window|is_resizable", json::object(), ok(true) },
        { "plugin:window|is_maximizable", json::object(), ok(true) },
        { "plugin:window|is_minimizable", json::object(), ok(true) },
        { "plugin:window|is_closable", json::object(), ok(true) },
        { "plugin:window|is_decorated", json::object(), ok(true) },
        { "plugin:window|is_enabled", json::object(), ok(true) },
        { "plugin:window|is_always_on_top", json::object(), ok(false) },
        { "plugin:window|cursor_position", json::object(), cursor_position() },
        { "plugin:window|available_monitors", json::object(),
            { [](const json& r, const json&) {
                 // At least one monitor must be listed. The page takes `keys` from the first
                 // element, so an empty list has none, and the test for emptiness must come before
                 // `keys` is read.
                 return r.value("ok", false) && !r["value"].empty() && r["keys"] == k_monitor_members;
             },
                "MonitorInfos in member order" } },
        { "plugin:window|current_monitor", json::object(), monitor_or_null() },
        { "plugin:window|primary_monitor", json::object(), primary_monitor() },
        { "plugin:window|monitor_from_point", { { "x", 10 }, { "y", 10 } }, monitor_or_null() },
        { "plugin:window|monitor_from_point", { { "x", 10 } }, fails(missing("monitor_from_point", "y")) },
        { "plugin:window|get_all_windows", json::object(), ok(json::array({ "main" })) },
        // Without a window manager (Xvfb) the window stays as it is.
        { "plugin:window|internal_toggle_maximize", json::object(), ok(nullptr) },
        { "plugin:window|internal_toggle_maximize", { { "label", "nope" } }, fails("window not found") },
        { "plugin:window|activity_name", json::object(), fails("Command activity_name not found") },
        { "plugin:window|scene_identifier", json::object(), fails("Command scene_identifier not found") },
    };

    // menu: a menu of every inline item form, then each command on it and its items
    const json plain = { { "id", "groups-plain" }, { "text", "Plain" }, { "handler", "$channel" } };
    // No kind is written in these inline forms; their members decide it. The row that reads the
    // new menu's items expects a `checked` to give a Check, an `icon` an Icon, `items` a Submenu,
    // `item` a Predefined, and a text with an id and a handler a MenuItem.
    const json check = { { "text", "Check" }, { "checked", true } };
    // "$image" is the rid saved by the first of the menu rows, which therefore has to stay ahead
    // of the row that makes the menu.
    const json icon = { { "text", "Icon" }, { "icon", "$image" } };
    // A submenu brings its own items inline, here a predefined one, so building the menu has to go
    // down a level.
    const json submenu = { { "text", "More" }, { "items", json::array({ { { "item", "About" } } }) } };
    const json separator = { { "item", "Separator" } };
    // The menu is saved as [rid, id], so "$menu.0" is its rid. Most rows that work on the menu
    // start from this object and add their own arguments.
    const json menu_at = { { "rid", "$menu.0" }, { "kind", "Menu" } };
    // `args` is a copy, so the shared `menu_at` stays as it is from row to row. `update` adds the
    // members of `more` and replaces those of the same name: `menu_at` with a position becomes {
    // rid, kind, position }.
    auto with = [](json args, const json& more) {
        args.update(more);
        return args;
    };
    // For "item" and "MenuItem" it gives { "rid": "$item.0", "kind": "MenuItem" }. The page splits
    // the placeholder at the dot and takes element 0 of the reference saved as `item`.
    auto item_at = [](const char* save, const char* kind) {
        return json { { "rid", std::string("$") + save + ".0" }, { "kind", kind } };
    };
    // The rows follow one menu as it changes. It starts with five items; the append makes six,
    // with `$item` last, the prepend puts "First" in front, and the insert at position 1 puts
    // "Second" behind it, which gives the eight kinds listed next. Removing `$item` and then
    // position 0 leaves six, so position 99 answers null. The rid 4294967295 is the largest u32:
    // it passes as an argument and fails only when it is looked up.
    const std::vector<Call> menu_rows = {
        { "plugin:image|new", { { "rgba", { 1, 2, 3, 4 } }, { "width", 1 }, { "height", 1 } },
            resolves([](const json& v) { return v.is_number_unsigned(); }, "a resource id"), "image" },
        { "plugin:menu|new",
            { { "kind", "Menu" },
                { "options", { { "items", json::array({ plain, check, icon, submenu, separator }) } } } },
            menu_reference(), "menu" },
        { "plugin:menu|items", menu_at,
            item_kinds({ "MenuItem", "Check", "Icon", "Submenu", "Predefined" }) },
        { "plugin:menu|new",
            { { "kind", "MenuItem" }, { "options", { { "id", "groups-item" }, { "text", "A" } } } },
            menu_reference(), "item" },
        { "plugin:menu|append",
            with(menu_at, { { "items", json::array({ json::array({ "$item.0", "MenuItem" }) }) } }),
            ok(nullptr) },
        { "plugin:menu|prepend", with(menu_at, { { "items", json::array({ { { "text", "First" } } }) } }),
            ok(nullptr) },
        { "plugin:menu|insert",
            with(menu_at, { { "items", json::array({ { { "text", "Second" } } }) }, { "position", 1 } }),
            ok(nullptr) },
        { "plugin:menu|items", menu_at,
            item_kinds({ "MenuItem", "MenuItem", "MenuItem", "Check", "Icon", "Submenu", "Predefined",
                "MenuItem" }) },
        { "plugin:menu|get", with(menu_at, { { "id", "groups-item" } }),
            item_reference("groups-item", "MenuItem") },
        { "plugin:menu|get", with(menu_at, { { "id", "nowhere" } }), ok(nullptr) },
        { "plugin:menu|text", item_at("item", "MenuItem"), ok("A") },
        { "plugin:menu|set_text", with(item_at("item", "MenuItem"), { { "text", "B" } }), ok(nullptr) },
        { "plugin:menu|text", item_at("item", "MenuItem"), ok("B") },
        { "plugin:menu|is_enabled", item_at("item", "MenuItem"), ok(true) },
        { "plugin:menu|set_enabled", with(item_at("item", "MenuItem"), { { "enabled", false } }),
            ok(nullptr) },
        { "plugin:menu|is_enabled", item_at("item", "MenuItem"), ok(false) },
        { "plugin:menu|set_accelerator",
            with(item_at("item", "MenuItem"), { { "accelerator", "CmdOrCtrl+K" } }), ok(nullptr) },
        { "plugin:menu|new", { { "kind", "Check" }, { "options", { { "text", "C" } } } }, menu_reference(),
            "check" },
        { "plugin:menu|is_checked", { { "rid", "$check.0" } }, ok(false) },
        { "plugin:menu|set_checked", { { "rid", "$check.0" }, { "checked", true } }, ok(nullptr) },
        { "plugin:menu|is_checked", { { "rid", "$check.0" } }, ok(true) },
        { "plugin:menu|is_checked", { { "rid", "$item.0" } }, invalid_rid("item") },
        { "plugin:menu|new", { { "kind", "Icon" }, { "options", { { "text", "I" } } } }, menu_reference(),
            "icon" },
        { "plugin:menu|set_icon", with(item_at("icon", "Icon"), { { "icon", "$image" } }), ok(nullptr) },
        { "plugin:menu|set_icon", with(item_at("item", "MenuItem"), { { "icon", "$image" } }),
            fails("unexpected menu item kind") },
        { "plugin:menu|remove", with(menu_at, { { "item", json::array({ "$item.0", "MenuItem" }) } }),
            ok(nullptr) },
        // A malformed element of `item` is an argument error like any other.
        { "plugin:menu|remove", with(menu_at, { { "item", json::array({ "x", "MenuItem" }) } }),
            fails("invalid args `item` for command `remove`: invalid type: string \"x\", expected u32") },
        { "plugin:menu|remove", with(menu_at, { { "item", json::array({ "$item.0", "Nope" }) } }),
            fails_starting("invalid args `item` for command `remove`: unknown variant `Nope`, expected ") },
        { "plugin:menu|remove_at", with(menu_at, { { "position", 0 } }), item_reference("", "MenuItem") },
        { "plugin:menu|remove_at", with(menu_at, { { "position", 99 } }), ok(nullptr) },
        { "plugin:menu|append", item_at("item", "MenuItem"), fails("unexpected menu item kind") },
        { "plugin:menu|text", { { "rid", 4294967295u }, { "kind", "MenuItem" } },
            fails("The resource id 4294967295 is invalid.") },
        { "plugin:menu|new", { { "kind", "MenuItem" }, { "handler", "callback-1" } },
            fails("invalid args `handler` for command `new`: invalid channel value `callback-1`, expected a "
                  "string in the `__CHANNEL__:ID` format") },
        { "plugin:menu|new", { { "kind", "Menu" }, { "options", { { "items", json::array({ 7 }) } } } },
            fails_starting("invalid args `options` for command `new`: ") },
        // Only menus and submenus build their `items`: on a plain item they are passed over.
        { "plugin:menu|new",
            { { "kind", "MenuItem" },
                { "options",
                    { { "text", "Lone" },
                        { "items", json::array({ json::array({ 4294967295u, "MenuItem" }) }) } } } },
            menu_reference() },
        { "plugin:menu|new",
            { { "kind", "Submenu" },
                { "options",
                    { { "text", "Sub" },
                        { "items", json::array({ json::array({ 4294967295u, "MenuItem" }) }) } } } },
            fails("The resource id 4294967295 is invalid.") },
        { "plugin:menu|create_default", json::object(), menu_reference(), "default" },
        { "plugin:menu|set_as_window_menu", { { "rid", "$menu.0" } }, menu_reference(), "navigate" },
        { "plugin:menu|set_as_window_menu", { { "rid", "$navigate.0" } }, same_menu_as("menu") },
        { "plugin:menu|set_as_app_menu", { { "rid", "$default.0" } },
            resolves([](const json& v) { return v.is_null() || v.is_array(); },
                "the previous application menu or null") },
        // Set again, the menu answers itself as the previous one, as set_as_window_menu does.
        { "plugin:menu|set_as_app_menu", { { "rid", "$default.0" } }, same_menu_as("default") },
        // A window that shows a menu of its own keeps it when the application menu is set.
        { "plugin:menu|set_as_window_menu", { { "rid", "$menu.0" } }, menu_reference() },
        { "plugin:menu|set_as_app_menu", { { "rid", "$default.0" } }, same_menu_as("default") },
        { "plugin:menu|set_as_window_menu", { { "rid", "$navigate.0" } }, same_menu_as("menu") },
        { "plugin:menu|set_as_help_menu_for_nsapp", { { "rid", "$menu.0" } }, ok(nullptr) },
        { "plugin:menu|set_as_windows_menu_for_nsapp", { { "rid", "$menu.0" } }, ok(nullptr) },
        // They do nothing, but read their arguments like their neighbours.
        { "plugin:menu|set_as_help_menu_for_nsapp", { { "rid", "$menu.0" }, { "kind", "Menu" } },
            ok(nullptr) },
        { "plugin:menu|set_as_help_menu_for_nsapp", json::object(),
            fails(missing("set_as_help_menu_for_nsapp", "rid")) },
        { "plugin:menu|set_as_windows_menu_for_nsapp", { { "rid", "x" } },
            fails("invalid args `rid` for command `set_as_windows_menu_for_nsapp`: invalid type: string "
                  "\"x\", expected u32") },
        { "plugin:menu|set_as_windows_menu_for_nsapp", { { "rid", "$menu.0" }, { "kind", "Nope" } },
            fails_starting("invalid args `kind` for command `set_as_windows_menu_for_nsapp`: unknown variant "
                           "`Nope`") },
        { "plugin:menu|popup", with(menu_at, { { "at", { { "Logical", { { "x", 5 }, { "y", 5 } } } } } }),
            ok(nullptr) },
    };
    // They must stand before the rows below, which use the "$default" saved by `create_default`.
    table.insert(table.end(), menu_rows.begin(), menu_rows.end());
    // The default menu: the usual menus of a desktop application, each of predefined items.
    table.push_back({ "plugin:menu|items", { { "rid", "$default.0" }, { "kind", "Menu" } },
        item_kinds(std::vector<std::string>(5, "Submenu")), "defaultMenus" });
    // The title and the number of items of each submenu, in menu order. The position in this list
    // is the index used in the placeholders, and its length must match the five submenus expected
    // above.
    const std::pair<const char*, std::size_t> default_menus[]
        = { { "File", 2 }, { "Edit", 8 }, { "View", 1 }, { "Window", 2 }, { "Help", 1 } };
    for (std::size_t i = 0; i < std::size(default_menus); ++i) {
        // `defaultMenus` is a list of [rid, id, kind] references, so two indexes are needed. For i
        // = 1, "$defaultMenus.1.0" is the rid of the second submenu, whose text must be "Edit" and
        // which must hold 8 predefined items.
        const json default_submenu
            = { { "rid", "$defaultMenus." + std::to_string(i) + ".0" }, { "kind", "Submenu" } };
        table.push_back({ "plugin:menu|text", default_submenu, ok(default_menus[i].first) });
        table.push_back({ "plugin:menu|items", default_submenu,
            item_kinds(std::vector<std::string>(default_menus[i].second, "Predefined")) });
    }
    // The tray commands are granted, so each needs a row, though they all reject with one text.
    // The calls pass no arguments: a required argument listed for one of them in the description
    // would make the loop below add the same call with a different expected text, and one of the
    // two rows would fail.
    for (const char* command : { "get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
             "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
             "set_title", "set_tooltip", "set_visible" })
        table.push_back(
            { std::string("plugin:tray|") + command, json::object(), fails("plugin tray not found") });
    // Each command with a required argument, called without any, names the first one it reads as
    // the description lists them: an argument renamed in the code or in the description fails here.
    for (const auto& [key, command] : page_api().commands()) {
        // Optional arguments are passed over, because leaving them out is no error. Of an optional
        // a, then b and c, it finds b, and the rejection must name b and not c.
        auto required = std::ranges::find_if(command.arguments,
            [](const PageApiDescription::Argument& argument) { return !argument.optional; });
        // A command without required arguments gets no row here; the written rows have to cover
        // it. The rows added do count as coverage, so a described command that takes a required
        // argument but is not granted shows up in the comparison of keys.
        if (required != command.arguments.end())
            table.push_back({ key, json::object(), fails(missing(command.name, required->name)) });
    }
    return table;
}

// How a reported call disagrees with the description of its command: an answer that is not of the
// declared result type, or a failure text the command does not declare. Empty when they agree.
std::vector<std::string> disagreement(const PageApiDescription::Command& command, const json& result)
{
    // An entry without an `ok` is treated as a failure and then has to match a declared text.
    if (!result.value("ok", false)) {
        const json& text = result["value"];
        // This is a second check, apart from the table: a text can be just what its row expects
        // and still be reported here because the description does not declare it.
        if (text.is_string() && page_api().declares_error(command, text.get<std::string>()))
            return {};
        return { "the failure " + text.dump() + " is not one of its declared errors" };
    }
    // `result` is a JSON value: a plain name such as "bytes" or "never", or a fuller description
    // of a type, which is why it is dumped for the message.
    const bool declared_bytes = command.result == "bytes";
    // Compares how the answer travelled, before its content. The page sets `arrayBuffer` from the
    // value `invoke` gave it, before it rewrites the bytes as a list; without this check that {
    // bytes: [...] } object would look like a JSON answer.
    if (result.value("arrayBuffer", false) != declared_bytes)
        return { declared_bytes ? "declared as bytes, it answered JSON"
                                : "it answered bytes, declared as " + command.result.dump() };
    // Bytes have no further type to hold them against; their content is left to the rows of the
    // table.
    return declared_bytes ? std::vector<std::string> {}
                          : page_api().mismatches(command.result, result["value"]);
}

// Adds nothing to the shell fixture but a suite name of its own.
class CommandGroupsTest : public ShellTest { };

// One launch of the shell serves the whole table, because the rows share saved ids, menus and
// window state. The page runs all calls and sends a single report; each entry is then held against
// its row and, separately, against the description.
TEST_F(CommandGroupsTest, EveryGrantedCommandAnswersThroughTheBridge)
{
    const std::vector<Call> table = calls();
    // The table covers every granted key, no more and no fewer.
    auto authority = context::build_compiled_authority();
    // Ends the test on failure, since the authority is dereferenced next.
    ASSERT_TRUE(authority);
    // Sets, because a key may have many rows: `plugin:menu|new` alone is called again and again
    // and counts once.
    std::set<std::string> granted;
    for (const auto& [key, grants] : authority->allowed())
        granted.insert(key);
    std::set<std::string> covered;
    for (const Call& call : table)
        covered.insert(call.key);
    // A difference is reported without ending the test, so the calls are still made and checked.
    EXPECT_EQ(covered, granted);

    // Only the key, the arguments and the name to save under go to the page. The expectations stay
    // here, so the page can't judge its own results.
    json cases = json::array();
    for (const Call& call : table) {
        json entry = { { "key", call.key }, { "args", call.args } };
        // Without the member the page reads undefined and keeps nothing.
        if (!call.save.empty())
            entry["save"] = call.save;
        cases.push_back(entry);
    }
    StoreResponse page;
    page.body = k_calls_page;
    // The handler holds its own copy of the response, so it does not depend on this local
    // variable.
    store().add_handler("/", [page](const StoreRequest&) { return page; });
    StoreResponse cases_response;
    cases_response.content_type = "application/json";
    cases_response.body = cases.dump();
    store().add_handler(
        "/groups/cases.json", [cases_response](const StoreRequest&) { return cases_response; });

    // Launched after both handlers are in place: the page is the first thing the shell asks for,
    // and its script fetches the table at once.
    ShellProcess* shell = launch();
    ASSERT_NE(shell, nullptr);
    // The page reports once, after its last call. A call that never settles therefore leaves no
    // report at all, not a partial one, and the shell's output is then what there is to go by.
    auto report = store().wait_for_report("groups");
    ASSERT_TRUE(report) << "the page reported no results" << output_of(*shell);
    const json& results = (*report)["results"];
    // Must hold before the loop, which reads both lists with the same index.
    ASSERT_EQ(results.size(), table.size()) << report->dump();
    std::set<std::string> answered;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The page pushes one entry for each call, in order, whether it resolved or rejected.
        // Comparing the keys confirms that entry `i` belongs to row `i`.
        EXPECT_EQ(results[i]["key"], table[i].key);
        EXPECT_TRUE(table[i].expect.holds(results[i], (*report)["saved"]))
            << table[i].key << " " << table[i].args.dump() << ": expected it " << table[i].expect.description
            << ", got " << results[i].dump();
        // A null pointer means that the description lacks the command. The assertion ends the test
        // there, as the next check dereferences it.
        const auto* described = page_api().command(table[i].key);
        ASSERT_NE(described, nullptr) << table[i].key << " is not in docs/page-api.json";
        // Compared with an empty list, not tested for emptiness, so that a failure prints the
        // disagreements themselves.
        EXPECT_EQ(disagreement(*described, results[i]), std::vector<std::string> {})
            << table[i].key << " " << table[i].args.dump() << " disagrees with docs/page-api.json: got "
            << results[i].dump();
        // Rejections don't count: they say nothing about the declared result type.
        if (results[i].value("ok", false))
            answered.insert(table[i].key);
    }
    // So that every declared result type is held against a real answer.
    for (const auto& [key, command] : page_api().commands()) {
        // A command passes if its declared result is "never", if some row made it resolve, or if
        // this display can't answer it. A newly described command with only failing rows therefore
        // fails here until a row makes it answer.
        EXPECT_TRUE(
            command.result == "never" || answered.contains(key) || answers_nowhere_on_this_display(key))
            << key << " answers, but no call of the table makes it answer";
    }
}

} // namespace
} // namespace corvane::testing
