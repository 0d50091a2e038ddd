#pragma once

#include "bridge/core/menus/channel_handler.hpp"
#include "bridge/core/menus/menu_icon_arg.hpp"
#include "bridge/core/menus/menu_item_options.hpp"
#include "bridge/core/menus/menu_kind.hpp"
#include "bridge/core/menus/predefined_item.hpp"
#include "bridge/groups/menu_call.hpp"
#include "context/support/result.hpp"
#include "context/support/rgba_image.hpp"
#include "host/menu/menu_accelerator.hpp"
#include "host/menu/menu_entry.hpp"
#include "host/menu/shell_menu.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Builds the menu model's entries from what pages describe, one way for every kind of entry.

namespace corvane::bridge {

// A menu entry to build, in one shape for the five kinds, whether a page described it in the
// options of `new` or inline in a list of items. What the kind does not use is passed over. The
// pointers borrow from the page's description, which outlives the build.
struct EntryDescription {
    MenuKind kind = MenuKind::MenuItem;
    std::optional<std::string> id {};
    std::optional<std::string> text {}; // a predefined item's own text when absent, else empty
    std::optional<bool> enabled {};
    bool checked = false;
    std::optional<std::string> accelerator {};
    const IconArg* icon = nullptr;
    std::optional<ChannelHandler> handler {};
    const PredefinedItem* predefined = nullptr;
    const std::vector<ItemDescription>* items = nullptr; // a submenu's children
};

// The entry `description` describes, its channel recorded. Reads, in order: the children, the
// icon, the accelerator, then the kind's own fields; the first that fails gives the error.
Result<std::shared_ptr<host::MenuEntry>> build_entry(MenuCall& menu, const EntryDescription& description);

// The entries of a list of items: existing ones found in the registry, new ones built.
Result<host::MenuEntryList> build_items(MenuCall& menu, const std::vector<ItemDescription>& items);

// The pixels of a page's icon argument: found in the registry, or given inline. None without one.
Result<std::optional<context::RgbaImage>> read_menu_icon(MenuCall& menu, const IconArg* icon);
// A page's shortcut text as an accelerator. None without one.
Result<std::optional<host::MenuAccelerator>> read_menu_accelerator(const std::optional<std::string>& text);

// The usual menus of a desktop application (File, Edit, View, Window, Help), of predefined items.
Result<std::shared_ptr<host::ShellMenu>> build_default_menu(MenuCall& menu);

} // namespace corvane::bridge
