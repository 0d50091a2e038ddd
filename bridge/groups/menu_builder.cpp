#include "bridge/groups/menu_builder.hpp"

#include "bridge/core/resources/image.hpp"
#include "bridge/groups/menu_targets.hpp"
#include "host/menu/predefined_kind.hpp"
#include "host/menu/shell_check_item.hpp"
#include "host/menu/shell_icon_item.hpp"
#include "host/menu/shell_menu_item.hpp"
#include "host/menu/shell_predefined_item.hpp"
#include "host/menu/shell_submenu.hpp"

#include <array>
#include <string_view>

namespace corvane::bridge {

namespace {

using Entry = std::shared_ptr<host::MenuEntry>;

host::MenuEntryState state_of(std::optional<bool> enabled)
{
    return enabled.value_or(true) ? host::MenuEntryState::Enabled : host::MenuEntryState::Disabled;
}

Result<Entry> build_predefined(
    MenuCall& menu, const PredefinedItem& item, const std::optional<std::string>& text)
{
    std::optional<host::AboutInfo> about;
    if (item.about) {
        const IconArg* logo = item.about->icon ? &*item.about->icon : nullptr;
        about = item.about->with_icon(CORVANE_TRY(read_menu_icon(menu, logo)));
    } else if (item.kind == host::PredefinedKind::About) {
        about = host::AboutInfo {};
    }
    std::string shown = text.value_or(std::string(host::predefined_info(item.kind).text));
    return Entry(host::ShellPredefinedItem::create(item.kind, std::move(shown), std::move(about)));
}

// Records the page's channel for `entry`; the entry keeps it, so the channel ends with the entry.
void record_channel(MenuCall& menu, host::MenuEntry& entry, const std::optional<ChannelHandler>& handler)
{
    if (!handler)
        return;
    auto owner = ChannelDataOwner::for_page(menu.call.webview_label, menu.call.url);
    entry.keep_while_alive(
        menu.state.channels->record(entry.id(), std::move(owner), menu.call.window_label, *handler));
}

// An inline item of a list, as the one description the builder reads.
EntryDescription describe(const PredefinedForm& form)
{
    return { .kind = MenuKind::Predefined, .text = form.text, .predefined = &form.item };
}
template <typename Form> EntryDescription describe(const Form& form)
{
    EntryDescription description { .id = form.id, .text = form.text, .enabled = form.enabled };
    if constexpr (std::is_same_v<Form, CheckForm>) {
        description.kind = MenuKind::Check;
        description.checked = form.checked;
    } else if constexpr (std::is_same_v<Form, IconForm>) {
        description.kind = MenuKind::Icon;
    } else if constexpr (std::is_same_v<Form, SubmenuForm>) {
        description.kind = MenuKind::Submenu;
        description.items = &form.items;
    }
    if constexpr (requires { form.accelerator; })
        description.accelerator = form.accelerator;
    if constexpr (requires { form.handler; })
        description.handler = form.handler;
    if constexpr (requires { form.icon; })
        description.icon = form.icon ? &*form.icon : nullptr;
    return description;
}

// The content of create_default.
struct DefaultSubmenu {
    std::string_view text;
    std::array<std::optional<host::PredefinedKind>, 8> items;
};
constexpr std::array<DefaultSubmenu, 5> k_default_menu { {
    { "File", { host::PredefinedKind::CloseWindow, host::PredefinedKind::Quit } },
    { "Edit",
        { host::PredefinedKind::Undo, host::PredefinedKind::Redo, host::PredefinedKind::Separator,
            host::PredefinedKind::Cut, host::PredefinedKind::Copy, host::PredefinedKind::Paste,
            host::PredefinedKind::Separator, host::PredefinedKind::SelectAll } },
    { "View", { host::PredefinedKind::Fullscreen } },
    { "Window", { host::PredefinedKind::Minimize, host::PredefinedKind::CloseWindow } },
    { "Help", { host::PredefinedKind::About } },
} };

} // namespace

Result<std::optional<host::MenuAccelerator>> read_menu_accelerator(const std::optional<std::string>& text)
{
    if (!text)
        return std::optional<host::MenuAccelerator>();
    return std::optional<host::MenuAccelerator>(CORVANE_TRY(host::parse_menu_accelerator(*text)));
}

Result<std::optional<context::RgbaImage>> read_menu_icon(MenuCall& menu, const IconArg* icon)
{
    if (!icon)
        return std::optional<context::RgbaImage>();
    if (const auto* rid = std::get_if<ResourceId>(icon))
        return std::optional<context::RgbaImage>(CORVANE_TRY(menu.registry.get<Image>(*rid))->pixels());
    return std::optional<context::RgbaImage>(std::get<context::RgbaImage>(*icon));
}

Result<Entry> build_entry(MenuCall& menu, const EntryDescription& description)
{
    host::MenuEntryList children;
    if (description.kind == MenuKind::Submenu && description.items)
        children = CORVANE_TRY(build_items(menu, *description.items));
    auto icon = CORVANE_TRY(read_menu_icon(menu, description.icon));
    auto accelerator = CORVANE_TRY(read_menu_accelerator(description.accelerator));
    const std::string text = description.text.value_or("");
    const auto state = state_of(description.enabled);
    Entry entry;
    switch (description.kind) {
    case MenuKind::Submenu: {
        auto submenu
            = CORVANE_TRY(host::ShellSubmenu::create(description.id, text, state, std::move(children)));
        submenu->set_icon(std::move(icon));
        entry = std::move(submenu);
        break;
    }
    case MenuKind::Check:
        entry = CORVANE_TRY(
            host::ShellCheckItem::create(description.id, text, state, description.checked, accelerator));
        break;
    case MenuKind::Icon:
        entry = CORVANE_TRY(
            host::ShellIconItem::create(description.id, text, state, std::move(icon), accelerator));
        break;
    case MenuKind::Predefined:
        if (!description.predefined)
            return menu.args.error("options", "missing field `item`");
        entry = CORVANE_TRY(build_predefined(menu, *description.predefined, description.text));
        break;
    default:
        entry = CORVANE_TRY(host::ShellMenuItem::create(description.id, text, state, accelerator));
        break;
    }
    record_channel(menu, *entry, description.handler);
    return entry;
}

Result<host::MenuEntryList> build_items(MenuCall& menu, const std::vector<ItemDescription>& items)
{
    host::MenuEntryList entries;
    for (const auto& item : items) {
        entries.push_back(CORVANE_TRY(std::visit(
            [&](const auto& form) -> Result<Entry> {
                if constexpr (std::is_same_v<std::decay_t<decltype(form)>, ExistingItem>)
                    return lookup_item(menu, form.rid, form.kind);
                else
                    return build_entry(menu, describe(form));
            },
            item.form)));
    }
    return entries;
}

Result<std::shared_ptr<host::ShellMenu>> build_default_menu(MenuCall& menu)
{
    host::MenuEntryList submenus;
    for (const auto& description : k_default_menu) {
        host::MenuEntryList items;
        for (const auto& kind : description.items) {
            if (kind)
                items.push_back(CORVANE_TRY(
                    build_predefined(menu, PredefinedItem { *kind, std::nullopt }, std::nullopt)));
        }
        submenus.push_back(CORVANE_TRY(host::ShellSubmenu::create(
            std::nullopt, std::string(description.text), host::MenuEntryState::Enabled, std::move(items))));
    }
    return host::ShellMenu::create(std::nullopt, std::move(submenus));
}

} // namespace corvane::bridge
