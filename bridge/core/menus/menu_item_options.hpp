#pragma once

#include "bridge/core/command/arg_reader.hpp"
#include "bridge/core/menus/channel_handler.hpp"
#include "bridge/core/menus/menu_icon_arg.hpp"
#include "bridge/core/menus/menu_kind.hpp"
#include "bridge/core/menus/predefined_item.hpp"
#include "context/support/result.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane::bridge {

struct ItemDescription;

// The `options` of menu `new`; every member optional.
struct MenuItemOptions {
    std::optional<std::string> id;
    std::optional<std::string> text;
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<std::string> accelerator;
    std::optional<IconArg> icon;
    std::optional<PredefinedItem> item;
    std::optional<std::vector<ItemDescription>> items;
};

// An item the page already holds, as [rid, kind].
struct ExistingItem {
    ResourceId rid = 0;
    MenuKind kind = MenuKind::MenuItem;
};

// A new item described inline, one per form a page may write.
struct PredefinedForm {
    PredefinedItem item;
    std::optional<std::string> text;
};
struct CheckForm {
    std::optional<std::string> id;
    std::optional<ChannelHandler> handler;
    std::string text;
    bool checked = false;
    std::optional<bool> enabled;
    std::optional<std::string> accelerator;
};
struct IconForm {
    std::optional<std::string> id;
    std::optional<ChannelHandler> handler;
    std::string text;
    std::optional<IconArg> icon;
    std::optional<bool> enabled;
    std::optional<std::string> accelerator;
};
struct PlainForm {
    std::optional<std::string> id;
    std::optional<ChannelHandler> handler;
    std::string text;
    std::optional<bool> enabled;
    std::optional<std::string> accelerator;
};
struct SubmenuForm {
    std::optional<std::string> id;
    std::string text;
    std::vector<ItemDescription> items;
    std::optional<IconArg> icon;
    std::optional<bool> enabled;
};

// One entry of an `items` list.
struct ItemDescription {
    std::variant<ExistingItem, PredefinedForm, CheckForm, SubmenuForm, IconForm, PlainForm> form;
};

inline constexpr std::string_view k_no_item_form = "data did not match any of the accepted menu item forms";

template <> struct ArgReader<MenuItemOptions> {
    static Result<MenuItemOptions> read(const nlohmann::json& value);
};
// The forms are tried from the most specific: [rid, kind], then an object with "item"
// (predefined), with "checked" (check item), with "items" (submenu), with "icon" (icon item),
// and last a plain item.
template <> struct ArgReader<ItemDescription> {
    static Result<ItemDescription> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
