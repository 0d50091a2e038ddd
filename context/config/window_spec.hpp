#pragma once

#include "context/config/theme.hpp"
#include "context/support/url.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane::context {

// What a window's web view loads.
struct ExternalAddress { // an absolute http or https address, loaded as it is
    Url url;
    friend bool operator==(const ExternalAddress&, const ExternalAddress&) = default;
};
struct CustomSchemeAddress { // an absolute address with any other scheme
    Url url;
    friend bool operator==(const CustomSchemeAddress&, const CustomSchemeAddress&) = default;
};
struct AppPath { // a path resolved against the front end (see resolve_window_address)
    std::string path;
    friend bool operator==(const AppPath&, const AppPath&) = default;
};
using WindowAddress = std::variant<ExternalAddress, CustomSchemeAddress, AppPath>;

// Room kept free at the monitor's work-area edge when a window is held inside it.
struct Margin {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const Margin&, const Margin&) = default;
};
// true: stay inside the work area; a margin: stay inside it less the margin.
using PreventOverflow = std::variant<bool, Margin>;

struct LogicalPosition {
    double x = 0;
    double y = 0;
    friend bool operator==(const LogicalPosition&, const LogicalPosition&) = default;
};

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

enum class TitleBarStyle { Visible, Transparent, Overlay };
enum class EffectState { FollowsWindowActiveState, Active, Inactive };
enum class BackgroundThrottling { Disabled, Suspend, Throttle };
enum class ScrollBarStyle { Default, FluentOverlay };

// Background material effects; the effect names are platform words kept as given.
struct WindowEffects {
    std::vector<std::string> effects;
    std::optional<EffectState> state;
    std::optional<double> radius;
    std::optional<Color> color;
    friend bool operator==(const WindowEffects&, const WindowEffects&) = default;
};

using DataStoreIdentifier = std::array<std::uint8_t, 16>;

// One window definition. The member order is the order of the serialised keys; sizes and positions
// are logical pixels. The defaults are those of a window record that states nothing: a visible,
// resizable 800 x 600 window loading the app path "index.html".
struct WindowSpec {
    std::string label = "main";
    bool create = true;
    WindowAddress url = AppPath { "index.html" };
    std::optional<std::string> user_agent;
    bool drag_drop_enabled = true;
    bool center = false;
    std::optional<double> x;
    std::optional<double> y;
    double width = 800.0;
    double height = 600.0;
    std::optional<double> min_width;
    std::optional<double> min_height;
    std::optional<double> max_width;
    std::optional<double> max_height;
    std::optional<PreventOverflow> prevent_overflow;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::string title;
    bool fullscreen = false;
    bool focus = true;
    bool focusable = true;
    bool transparent = false;
    bool maximized = false;
    bool visible = true;
    bool decorations = true;
    bool always_on_bottom = false;
    bool always_on_top = false;
    bool visible_on_all_workspaces = false;
    bool content_protected = false;
    bool skip_taskbar = false;
    std::optional<std::string> window_classname;
    std::optional<Theme> theme; // absent: follow the desktop
    TitleBarStyle title_bar_style = TitleBarStyle::Visible;
    std::optional<LogicalPosition> traffic_light_position;
    bool hidden_title = false;
    bool accept_first_mouse = false;
    std::optional<std::string> tabbing_identifier;
    std::optional<std::string> additional_browser_args;
    bool shadow = true;
    std::optional<WindowEffects> window_effects;
    bool incognito = false;
    std::optional<std::string> parent;
    std::optional<Url> proxy_url;
    bool zoom_hotkeys_enabled = false;
    bool browser_extensions_enabled = false;
    bool use_https_scheme = false;
    std::optional<bool> devtools; // absent: not enabled
    std::optional<Color> background_color;
    std::optional<BackgroundThrottling> background_throttling;
    bool javascript_disabled = false;
    bool allow_link_preview = true;
    bool disable_input_accessory_view = false;
    std::optional<std::filesystem::path> data_directory; // absent: the per-user default
    std::optional<DataStoreIdentifier> data_store_identifier;
    ScrollBarStyle scroll_bar_style = ScrollBarStyle::Default;
    std::optional<std::string> activity_name;
    std::optional<std::string> created_by_activity_name;
    std::optional<std::string> requested_by_scene_identifier;
    bool general_autofill_enabled = true;

    friend bool operator==(const WindowSpec&, const WindowSpec&) = default;
};

// The shell's one window, `main`, as compiled into this build.
WindowSpec main_window_spec();

} // namespace corvane::context
