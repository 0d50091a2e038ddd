#include "context/config/window_spec_json.hpp"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::context {
namespace {

using nlohmann::json;

// The window record's keys in the order a written record holds them, each with its accepted hyphenated form
// (empty for one-word keys and for windowClassname, which has none).
const std::vector<std::pair<std::string_view, std::string_view>> window_keys {
    { "label", "" },
    { "create", "" },
    { "url", "" },
    { "userAgent", "user-agent" },
    { "dragDropEnabled", "drag-drop-enabled" },
    { "center", "" },
    { "x", "" },
    { "y", "" },
    { "width", "" },
    { "height", "" },
    { "minWidth", "min-width" },
    { "minHeight", "min-height" },
    { "maxWidth", "max-width" },
    { "maxHeight", "max-height" },
    { "preventOverflow", "prevent-overflow" },
    { "resizable", "" },
    { "maximizable", "" },
    { "minimizable", "" },
    { "closable", "" },
    { "title", "" },
    { "fullscreen", "" },
    { "focus", "" },
    { "focusable", "" },
    { "transparent", "" },
    { "maximized", "" },
    { "visible", "" },
    { "decorations", "" },
    { "alwaysOnBottom", "always-on-bottom" },
    { "alwaysOnTop", "always-on-top" },
    { "visibleOnAllWorkspaces", "visible-on-all-workspaces" },
    { "contentProtected", "content-protected" },
    { "skipTaskbar", "skip-taskbar" },
    { "windowClassname", "" },
    { "theme", "" },
    { "titleBarStyle", "title-bar-style" },
    { "trafficLightPosition", "traffic-light-position" },
    { "hiddenTitle", "hidden-title" },
    { "acceptFirstMouse", "accept-first-mouse" },
    { "tabbingIdentifier", "tabbing-identifier" },
    { "additionalBrowserArgs", "additional-browser-args" },
    { "shadow", "" },
    { "windowEffects", "window-effects" },
    { "incognito", "" },
    { "parent", "" },
    { "proxyUrl", "proxy-url" },
    { "zoomHotkeysEnabled", "zoom-hotkeys-enabled" },
    { "browserExtensionsEnabled", "browser-extensions-enabled" },
    { "useHttpsScheme", "use-https-scheme" },
    { "devtools", "" },
    { "backgroundColor", "background-color" },
    { "backgroundThrottling", "background-throttling" },
    { "javascriptDisabled", "javascript-disabled" },
    { "allowLinkPreview", "allow-link-preview" },
    { "disableInputAccessoryView", "disable-input-accessory-view" },
    { "dataDirectory", "data-directory" },
    { "dataStoreIdentifier", "data-store-identifier" },
    { "scrollBarStyle", "scroll-bar-style" },
    { "activityName", "activity-name" },
    { "createdByActivityName", "created-by-activity-name" },
    { "requestedBySceneIdentifier", "requested-by-scene-identifier" },
    { "generalAutofillEnabled", "general-autofill-enabled" },
};

// A spec in which every field differs from the record default, so that a key lost on the way out
// or in shows up as a difference.
WindowSpec unusual_spec()
{
    WindowSpec spec;
    spec.label = "settings/panel:2";
    spec.create = false;
    spec.url = ExternalAddress { parse_url("https://shop.example/cart?x=1").value() };
    spec.user_agent = "Agent/1.0";
    spec.drag_drop_enabled = false;
    spec.center = true;
    spec.x = 10.5;
    spec.y = -20.0;
    spec.width = 1024.0;
    spec.height = 768.25;
    spec.min_width = 100.0;
    spec.min_height = 200.0;
    spec.max_width = 3000.0;
    spec.max_height = 2000.0;
    spec.prevent_overflow = Margin { 12, 34 };
    spec.resizable = false;
    spec.maximizable = false;
    spec.minimizable = false;
    spec.closable = false;
    spec.title = "Settings";
    spec.fullscreen = true;
    spec.focus = false;
    spec.focusable = false;
    spec.transparent = true;
    spec.maximized = true;
    spec.visible = false;
    spec.decorations = false;
    spec.always_on_bottom = true;
    spec.always_on_top = true;
    spec.visible_on_all_workspaces = true;
    spec.content_protected = true;
    spec.skip_taskbar = true;
    spec.window_classname = "corvane-settings";
    spec.theme = Theme::Dark;
    spec.title_bar_style = TitleBarStyle::Overlay;
    spec.traffic_light_position = LogicalPosition { 5.0, 7.5 };
    spec.hidden_title = true;
    spec.accept_first_mouse = true;
    spec.tabbing_identifier = "tabs";
    spec.additional_browser_args = "--flag";
    spec.shadow = false;
    spec.window_effects
        = WindowEffects { { "mica", "blur" }, EffectState::Inactive, 8.0, Color { 1, 2, 3, 4 } };
    spec.incognito = true;
    spec.parent = "main";
    spec.proxy_url = parse_url("http://proxy.local:3128/").value();
    spec.zoom_hotkeys_enabled = true;
    spec.browser_extensions_enabled = true;
    spec.use_https_scheme = true;
    spec.devtools = false;
    spec.background_color = Color { 250, 128, 0, 200 };
    spec.background_throttling = BackgroundThrottling::Suspend;
    spec.javascript_disabled = true;
    spec.allow_link_preview = false;
    spec.disable_input_accessory_view = true;
    spec.data_directory = std::filesystem::path("/tmp/corvane-data");
    spec.data_store_identifier
        = DataStoreIdentifier { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255 };
    spec.scroll_bar_style = ScrollBarStyle::FluentOverlay;
    spec.activity_name = "activity";
    spec.created_by_activity_name = "creator";
    spec.requested_by_scene_identifier = "scene";
    spec.general_autofill_enabled = false;
    return spec;
}

TEST(WindowSpecJson, EmptyObjectGivesTheRecordDefaults)
{
    auto spec = window_spec_from_json(json::object());
    ASSERT_TRUE(spec) << spec.error().message;
    EXPECT_EQ(*spec, WindowSpec {});
    EXPECT_EQ(spec->label, "main");
    EXPECT_TRUE(spec->create);
    EXPECT_EQ(spec->url, WindowAddress { AppPath { "index.html" } });
    EXPECT_EQ(spec->width, 800.0);
    EXPECT_EQ(spec->height, 600.0);
    EXPECT_FALSE(spec->min_width);
    EXPECT_TRUE(spec->drag_drop_enabled);
    EXPECT_EQ(spec->title_bar_style, TitleBarStyle::Visible);
    EXPECT_EQ(spec->scroll_bar_style, ScrollBarStyle::Default);
}

TEST(WindowSpecJson, WritesEveryKeyInOrder)
{
    auto written = window_spec_to_json(WindowSpec {});
    std::vector<std::string> keys;
    for (const auto& item : written.items())
        keys.push_back(item.key());
    ASSERT_EQ(keys.size(), window_keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], window_keys[i].first) << "at position " << i;
}

TEST(WindowSpecJson, RoundTripsEveryField)
{
    for (const WindowSpec& spec : { unusual_spec(), main_window_spec(), WindowSpec {} }) {
        auto written = window_spec_to_json(spec);
        auto read = window_spec_from_json(json::parse(written.dump()));
        ASSERT_TRUE(read) << read.error().message << "\n" << written.dump(2);
        EXPECT_EQ(*read, spec) << written.dump(2);
    }
}

TEST(WindowSpecJson, WritesValuesInTheirSerialisedForms)
{
    auto written = window_spec_to_json(unusual_spec());
    EXPECT_EQ(written["url"], "https://shop.example/cart?x=1");
    EXPECT_EQ(written["preventOverflow"], nlohmann::ordered_json::parse(R"({"width": 12, "height": 34})"));
    EXPECT_EQ(written["theme"], "dark");
    EXPECT_EQ(written["titleBarStyle"], "overlay");
    EXPECT_EQ(written["backgroundThrottling"], "suspend");
    EXPECT_EQ(written["scrollBarStyle"], "fluentOverlay");
    EXPECT_EQ(written["windowEffects"]["state"], "inactive");
    EXPECT_EQ(written["dataDirectory"], "/tmp/corvane-data");
    auto defaults = window_spec_to_json(WindowSpec {});
    EXPECT_EQ(defaults["url"], "index.html");
    EXPECT_TRUE(defaults["userAgent"].is_null());
}

TEST(WindowSpecJson, AcceptsTheHyphenatedFormOfEveryMultiWordKey)
{
    const WindowSpec expected = unusual_spec();
    auto camel = window_spec_to_json(expected);
    json hyphenated = json::object();
    for (const auto& [key, form] : window_keys)
        hyphenated[std::string(form.empty() ? key : form)] = camel[std::string(key)];
    auto read = window_spec_from_json(hyphenated);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(*read, expected);
}

TEST(WindowSpecJson, HyphenatedKeysSetTheirFields)
{
    auto spec = window_spec_from_json(json::parse(R"({
        "drag-drop-enabled": false, "min-width": 10, "user-agent": "UA",
        "visible-on-all-workspaces": true, "title-bar-style": "Transparent", "windowClassname": "cls"
    })"));
    ASSERT_TRUE(spec) << spec.error().message;
    EXPECT_FALSE(spec->drag_drop_enabled);
    EXPECT_EQ(spec->min_width, 10.0);
    EXPECT_EQ(spec->user_agent, "UA");
    EXPECT_TRUE(spec->visible_on_all_workspaces);
    EXPECT_EQ(spec->title_bar_style, TitleBarStyle::Transparent);
    EXPECT_EQ(spec->window_classname, "cls");
}

TEST(WindowSpecJson, RejectsUnknownKeysNamingThem)
{
    const std::vector<std::pair<std::string_view, std::string_view>> cases {
        { R"({"window-classname": "x"})", "window-classname" },
        { R"({"unknownKey": 1})", "unknownKey" },
        { R"({"minwidth": 1})", "minwidth" },
        { R"({"MinWidth": 1})", "MinWidth" },
        { R"({"min_width": 1})", "min_width" },
        { R"({"Width": 1})", "Width" },
        { R"({"minWidth": 1, "min-width": 2})", "min-width" },
        { R"({"windowEffects": {"effects": [], "blur": true}})", "blur" },
        { R"({"preventOverflow": {"width": 1, "height": 2, "depth": 3}})", "depth" },
    };
    for (const auto& [text, named] : cases) {
        SCOPED_TRACE(text);
        auto spec = window_spec_from_json(json::parse(text));
        ASSERT_FALSE(spec);
        EXPECT_NE(spec.error().message.find(std::string(named)), std::string::npos) << spec.error().message;
    }
}

TEST(WindowSpecJson, RejectsValuesOfTheWrongShape)
{
    const std::vector<std::pair<std::string_view, std::string_view>> cases {
        { R"({"width": "800"})", "width" },
        { R"({"height": null})", "height" },
        { R"({"create": 1})", "create" },
        { R"({"label": 5})", "label" },
        { R"({"url": true})", "url" },
        { R"({"min-width": true})", "min-width" },
        { R"({"x": [1]})", "x" },
        { R"({"preventOverflow": "yes"})", "preventOverflow" },
        { R"({"preventOverflow": {"width": -1, "height": 2}})", "width" },
        { R"({"preventOverflow": {"width": 4294967296, "height": 2}})", "width" },
        { R"({"preventOverflow": {"width": 1.5, "height": 2}})", "width" },
        { R"({"preventOverflow": {"width": 1}})", "height" },
        { R"({"trafficLightPosition": {"x": 1}})", "y" },
        { R"({"theme": 1})", "theme" },
        { R"({"titleBarStyle": false})", "titleBarStyle" },
        { R"({"backgroundThrottling": "never"})", "backgroundThrottling" },
        { R"({"backgroundThrottling": "Suspend"})", "backgroundThrottling" },
        { R"({"scrollBarStyle": "fluentoverlay"})", "scrollBarStyle" },
        { R"({"windowEffects": {"state": "on"}})", "state" },
        { R"({"windowEffects": {"effects": "mica"}})", "effects" },
        { R"({"windowEffects": {"effects": [1]}})", "effects" },
        { R"({"backgroundColor": "#12"})", "backgroundColor" },
        { R"({"backgroundColor": "ff8800"})", "backgroundColor" },
        { R"({"backgroundColor": "#gg8800"})", "backgroundColor" },
        { R"({"backgroundColor": [1, 2]})", "backgroundColor" },
        { R"({"backgroundColor": [1, 2, 256]})", "backgroundColor" },
        { R"({"backgroundColor": {"red": 1, "green": 2}})", "blue" },
        { R"({"dataStoreIdentifier": [1, 2, 3]})", "dataStoreIdentifier" },
        { R"({"dataStoreIdentifier": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1]})", "dataStoreIdentifier" },
        { R"({"proxyUrl": "not an address"})", "proxyUrl" },
        { R"({"dataDirectory": 7})", "dataDirectory" },
        { R"({"devtools": "yes"})", "devtools" },
    };
    for (const auto& [text, named] : cases) {
        SCOPED_TRACE(text);
        auto spec = window_spec_from_json(json::parse(text));
        ASSERT_FALSE(spec);
        EXPECT_NE(spec.error().message.find("\"" + std::string(named) + "\""), std::string::npos)
            << spec.error().message;
    }
}

TEST(WindowSpecJson, RejectsADefinitionThatIsNotAnObject)
{
    for (std::string_view text : { "[]", "\"main\"", "null", "42" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(window_spec_from_json(json::parse(text)));
    }
}

TEST(WindowSpecJson, NullLeavesAnOptionalAbsent)
{
    auto spec = window_spec_from_json(json::parse(R"({"minWidth": null, "theme": null, "devtools": null})"));
    ASSERT_TRUE(spec) << spec.error().message;
    EXPECT_FALSE(spec->min_width);
    EXPECT_FALSE(spec->theme);
    EXPECT_FALSE(spec->devtools);
}

TEST(WindowSpecJson, ThemeTextIsComparedInLowerCase)
{
    const std::vector<std::pair<std::string_view, Theme>> cases {
        { "dark", Theme::Dark },
        { "DARK", Theme::Dark },
        { "Dark", Theme::Dark },
        { "light", Theme::Light },
        { "blue", Theme::Light },
        { "", Theme::Light },
        { "darker", Theme::Light },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto spec = window_spec_from_json(json { { "theme", text } });
        ASSERT_TRUE(spec) << spec.error().message;
        EXPECT_EQ(spec->theme, expected);
    }
}

TEST(WindowSpecJson, TitleBarStyleFallsBackToVisible)
{
    const std::vector<std::pair<std::string_view, TitleBarStyle>> cases {
        { "transparent", TitleBarStyle::Transparent },
        { "Transparent", TitleBarStyle::Transparent },
        { "OVERLAY", TitleBarStyle::Overlay },
        { "overlay", TitleBarStyle::Overlay },
        { "visible", TitleBarStyle::Visible },
        { "unified", TitleBarStyle::Visible },
        { "", TitleBarStyle::Visible },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto spec = window_spec_from_json(json { { "titleBarStyle", text } });
        ASSERT_TRUE(spec) << spec.error().message;
        EXPECT_EQ(spec->title_bar_style, expected);
    }
}

TEST(WindowSpecJson, UrlKindFollowsTheText)
{
    enum class Kind { External, CustomScheme, AppPath };
    const std::vector<std::tuple<std::string_view, Kind, std::string_view>> cases {
        { "index.html", Kind::AppPath, "index.html" },
        { "/shop/index.html", Kind::AppPath, "/shop/index.html" },
        { "pages/cart.html?x=1", Kind::AppPath, "pages/cart.html?x=1" },
        { "https://shop.example/", Kind::External, "https://shop.example/" },
        { "HTTP://Shop.Example:80/a", Kind::External, "http://shop.example/a" },
        { "app://localhost/x.html", Kind::CustomScheme, "app://localhost/x.html" },
        { "about:blank", Kind::CustomScheme, "about:blank" },
        { "data:text/html,hi", Kind::CustomScheme, "data:text/html,hi" },
    };
    for (const auto& [text, kind, written] : cases) {
        SCOPED_TRACE(text);
        auto spec = window_spec_from_json(json { { "url", text } });
        ASSERT_TRUE(spec) << spec.error().message;
        switch (kind) {
        case Kind::External:
            ASSERT_TRUE(std::holds_alternative<ExternalAddress>(spec->url));
            break;
        case Kind::CustomScheme:
            ASSERT_TRUE(std::holds_alternative<CustomSchemeAddress>(spec->url));
            break;
        case Kind::AppPath:
            ASSERT_TRUE(std::holds_alternative<AppPath>(spec->url));
            break;
        }
        EXPECT_EQ(window_spec_to_json(*spec)["url"], written);
    }
}

TEST(WindowSpecJson, ColourForms)
{
    const std::vector<std::pair<std::string_view, Color>> cases {
        { R"("#ff8800")", { 255, 136, 0, 255 } },
        { R"("#FF880080")", { 255, 136, 0, 128 } },
        { R"("#f80")", { 255, 136, 0, 255 } },
        { R"("#f808")", { 255, 136, 0, 136 } },
        { "[1, 2, 3]", { 1, 2, 3, 255 } },
        { "[1, 2, 3, 4]", { 1, 2, 3, 4 } },
        { R"({"red": 1, "green": 2, "blue": 3})", { 1, 2, 3, 255 } },
        { R"({"red": 1, "green": 2, "blue": 3, "alpha": 0})", { 1, 2, 3, 0 } },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto spec = window_spec_from_json(json { { "backgroundColor", json::parse(text) } });
        ASSERT_TRUE(spec) << spec.error().message;
        EXPECT_EQ(spec->background_color, expected);
    }
}

TEST(WindowSpecJson, PreventOverflowTakesAFlagOrAMargin)
{
    auto flag = window_spec_from_json(json::parse(R"({"prevent-overflow": true})"));
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->prevent_overflow, PreventOverflow { true });
    auto margin
        = window_spec_from_json(json::parse(R"({"preventOverflow": {"width": 4294967295, "height": 0}})"));
    ASSERT_TRUE(margin) << margin.error().message;
    EXPECT_EQ(margin->prevent_overflow, (PreventOverflow { Margin { 4294967295u, 0 } }));
}

} // namespace
} // namespace corvane::context
