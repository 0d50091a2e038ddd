#include "bridge/groups/menu_group.hpp"

#include "bridge/core/command/answer.hpp"
#include "bridge/core/command/command_args.hpp"
#include "bridge/core/menus/menu_item_options.hpp"
#include "bridge/core/menus/menu_position.hpp"
#include "bridge/core/protocol/channel_data_queue.hpp"
#include "bridge/core/protocol/json_text.hpp"
#include "bridge/core/resources/image.hpp"
#include "bridge/core/resources/ui_released.hpp"
#include "bridge/groups/menu_resources.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/menu/menu_accelerator.hpp"
#include "host/menu/menu_popup.hpp"
#include "host/menu/shell_check_item.hpp"
#include "host/menu/shell_icon_item.hpp"
#include "host/menu/shell_menu_item.hpp"
#include "host/menu/shell_predefined_item.hpp"
#include "host/menu/shell_submenu.hpp"
#include "host/menu/window_menu_bar.hpp"
#include "host/web/host_webview.hpp"
#include "host/window/host_window.hpp"
#include "host/window/window_queries.hpp"

namespace corvane::bridge {

namespace {

using Json = nlohmann::json;
using Shared = MenuGroup::Shared;

// What one command does on the UI thread, with the calling web view's registry.
struct Context {
    Shared& shared;
    const CommandCall& call;
    ResourceRegistry& registry;
    CommandArgs args;
};
using Work = Result<Json> (*)(Context&);

UiPoster ui_poster(const std::weak_ptr<host::ShellManager>& weak)
{
    return [weak](std::function<void()> task) {
        if (host::is_ui_thread()) {
            task();
            return;
        }
        if (auto manager = weak.lock())
            host::ui::run_in_loop_order(manager->loop(), std::move(task));
    };
}

// Adds a menu object to the page's registry; it is released on the UI thread.
template <typename T, typename... Args> Result<ResourceId> add_resource(Context& context, Args&&... args)
{
    return context.registry.add(
        make_ui_released<T>(ui_poster(context.shared.manager), std::forward<Args>(args)...));
}

MenuKind kind_of(const host::MenuEntry& entry)
{
    if (dynamic_cast<const host::ShellSubmenu*>(&entry))
        return MenuKind::Submenu;
    if (dynamic_cast<const host::ShellCheckItem*>(&entry))
        return MenuKind::Check;
    if (dynamic_cast<const host::ShellIconItem*>(&entry))
        return MenuKind::Icon;
    if (dynamic_cast<const host::ShellPredefinedItem*>(&entry))
        return MenuKind::Predefined;
    return MenuKind::MenuItem;
}

// [rid, id, kind] of a fresh registry entry for `entry`.
Result<Json> item_reference(Context& context, std::shared_ptr<host::MenuEntry> entry)
{
    MenuKind kind = kind_of(*entry);
    std::string id = entry->id();
    ResourceId rid = CORVANE_TRY(add_resource<MenuItemResource>(context, kind, std::move(entry)));
    return Json::array({ rid, id, menu_kind_name(kind) });
}

Result<Json> menu_reference(Context& context, std::shared_ptr<host::ShellMenu> menu)
{
    std::string id = menu->id();
    ResourceId rid = CORVANE_TRY(add_resource<MenuResource>(context, std::move(menu)));
    return Json::array({ rid, id });
}

// The item under `rid` as the page says it is; a Menu is no item.
Result<std::shared_ptr<host::MenuEntry>> lookup_item(Context& context, ResourceId rid, MenuKind kind)
{
    if (kind == MenuKind::Menu)
        return Error(std::string(k_unexpected_kind));
    auto item = CORVANE_TRY(context.registry.get<MenuItemResource>(rid));
    if (item->kind() != kind)
        return ResourceRegistry::invalid_id(rid);
    return item->entry();
}

// A menu or submenu whose children a command changes or reads.
struct Container {
    std::shared_ptr<host::ShellMenu> menu;
    std::shared_ptr<host::ShellSubmenu> submenu;

    host::MenuEntryList entries() const { return menu ? menu->entries() : submenu->entries(); }
    Result<void> insert(std::size_t position, std::shared_ptr<host::MenuEntry> entry) const
    {
        return menu ? menu->insert(position, std::move(entry)) : submenu->insert(position, std::move(entry));
    }
    bool remove(const host::MenuEntry& entry) const
    {
        return menu ? menu->remove(entry) : submenu->remove(entry);
    }
    std::shared_ptr<host::MenuEntry> remove_at(std::size_t position) const
    {
        return menu ? menu->remove_at(position) : submenu->remove_at(position);
    }
};

Result<Container> lookup_container(Context& context)
{
    auto rid = CORVANE_TRY(context.args.required<ResourceId>("rid"));
    auto kind = CORVANE_TRY(context.args.required<MenuKind>("kind"));
    if (!holds_children(kind))
        return Error(std::string(k_unexpected_kind));
    if (kind == MenuKind::Menu)
        return Container { CORVANE_TRY(context.registry.get<MenuResource>(rid))->menu(), nullptr };
    auto entry = CORVANE_TRY(lookup_item(context, rid, kind));
    return Container { nullptr, std::static_pointer_cast<host::ShellSubmenu>(entry) };
}

Result<std::shared_ptr<host::MenuEntry>> lookup_item_arg(Context& context)
{
    auto rid = CORVANE_TRY(context.args.required<ResourceId>("rid"));
    auto kind = CORVANE_TRY(context.args.required<MenuKind>("kind"));
    return lookup_item(context, rid, kind);
}

Result<std::optional<host::MenuAccelerator>> accelerator_of(const std::optional<std::string>& text)
{
    if (!text)
        return std::optional<host::MenuAccelerator>();
    return std::optional<host::MenuAccelerator>(CORVANE_TRY(host::parse_menu_accelerator(*text)));
}

Result<std::optional<context::RgbaImage>> icon_of(Context& context, const std::optional<IconArg>& icon)
{
    if (!icon)
        return std::optional<context::RgbaImage>();
    if (const auto* rid = std::get_if<ResourceId>(&*icon))
        return std::optional<context::RgbaImage>(CORVANE_TRY(context.registry.get<Image>(*rid))->pixels());
    return std::optional<context::RgbaImage>(std::get<context::RgbaImage>(*icon));
}

host::MenuEntryState state_of(std::optional<bool> enabled)
{
    return enabled.value_or(true) ? host::MenuEntryState::Enabled : host::MenuEntryState::Disabled;
}

Result<std::shared_ptr<host::MenuEntry>> build_predefined(
    Context& context, const PredefinedItem& item, const std::optional<std::string>& text)
{
    std::optional<host::AboutInfo> about;
    if (item.about) {
        about = item.about->with_icon(CORVANE_TRY(icon_of(context, item.about->icon)));
    } else if (item.kind == host::PredefinedKind::About) {
        about = host::AboutInfo {};
    }
    const auto& info = host::predefined_info(item.kind);
    return std::shared_ptr<host::MenuEntry>(host::ShellPredefinedItem::create(
        item.kind, text.value_or(std::string(info.text)), std::move(about)));
}

// Records the page's channel for `entry`; the entry keeps it, so the channel ends with the entry.
void record_channel(Context& context, host::MenuEntry& entry, const std::optional<ChannelHandler>& handler)
{
    if (!handler)
        return;
    auto owner = ChannelDataOwner::for_page(context.call.webview_label, context.call.url);
    entry.keep_while_alive(
        context.shared.channels->record(entry.id(), std::move(owner), context.call.window_label, *handler));
}

Result<host::MenuEntryList> build_items(Context& context, const std::vector<ItemDescription>& items);

Result<std::shared_ptr<host::MenuEntry>> build_item(Context& context, const ItemDescription& description)
{
    return std::visit(
        [&](const auto& form) -> Result<std::shared_ptr<host::MenuEntry>> {
            using Form = std::decay_t<decltype(form)>;
            std::shared_ptr<host::MenuEntry> entry;
            if constexpr (std::is_same_v<Form, ExistingItem>) {
                return lookup_item(context, form.rid, form.kind);
            } else if constexpr (std::is_same_v<Form, PredefinedForm>) {
                return build_predefined(context, form.item, form.text);
            } else if constexpr (std::is_same_v<Form, CheckForm>) {
                auto accelerator = CORVANE_TRY(accelerator_of(form.accelerator));
                entry = CORVANE_TRY(host::ShellCheckItem::create(
                    form.id, form.text, state_of(form.enabled), form.checked, accelerator));
                record_channel(context, *entry, form.handler);
            } else if constexpr (std::is_same_v<Form, IconForm>) {
                auto icon = CORVANE_TRY(icon_of(context, form.icon));
                auto accelerator = CORVANE_TRY(accelerator_of(form.accelerator));
                entry = CORVANE_TRY(host::ShellIconItem::create(
                    form.id, form.text, state_of(form.enabled), std::move(icon), accelerator));
                record_channel(context, *entry, form.handler);
            } else if constexpr (std::is_same_v<Form, PlainForm>) {
                auto accelerator = CORVANE_TRY(accelerator_of(form.accelerator));
                entry = CORVANE_TRY(
                    host::ShellMenuItem::create(form.id, form.text, state_of(form.enabled), accelerator));
                record_channel(context, *entry, form.handler);
            } else {
                auto children = CORVANE_TRY(build_items(context, form.items));
                auto icon = CORVANE_TRY(icon_of(context, form.icon));
                auto submenu = CORVANE_TRY(host::ShellSubmenu::create(
                    form.id, form.text, state_of(form.enabled), std::move(children)));
                submenu->set_icon(std::move(icon));
                entry = std::move(submenu);
            }
            return entry;
        },
        description.form);
}

Result<host::MenuEntryList> build_items(Context& context, const std::vector<ItemDescription>& items)
{
    host::MenuEntryList entries;
    for (const auto& item : items)
        entries.push_back(CORVANE_TRY(build_item(context, item)));
    return entries;
}

// The content of create_default: the usual menus of a desktop application, made of predefined
// items.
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

Result<Json> new_menu_object(Context& context)
{
    auto kind = CORVANE_TRY(context.args.required<MenuKind>("kind"));
    auto options
        = CORVANE_TRY(context.args.optional<MenuItemOptions>("options")).value_or(MenuItemOptions {});
    auto handler = CORVANE_TRY(context.args.optional<ChannelHandler>("handler"));
    std::string text = options.text.value_or("");
    auto state = state_of(options.enabled);
    // Only the kinds that hold children build `items`: on any other kind they are passed over.
    host::MenuEntryList children;
    if (holds_children(kind))
        children = CORVANE_TRY(build_items(context, options.items.value_or(std::vector<ItemDescription> {})));

    if (kind == MenuKind::Menu) {
        auto menu = CORVANE_TRY(host::ShellMenu::create(options.id, std::move(children)));
        return menu_reference(context, std::move(menu));
    }
    auto icon = CORVANE_TRY(icon_of(context, options.icon));
    auto accelerator = CORVANE_TRY(accelerator_of(options.accelerator));
    std::shared_ptr<host::MenuEntry> entry;
    switch (kind) {
    case MenuKind::Submenu: {
        auto submenu = CORVANE_TRY(host::ShellSubmenu::create(options.id, text, state, std::move(children)));
        submenu->set_icon(std::move(icon));
        entry = std::move(submenu);
        break;
    }
    case MenuKind::Check:
        entry = CORVANE_TRY(host::ShellCheckItem::create(
            options.id, text, state, options.checked.value_or(false), accelerator));
        break;
    case MenuKind::Icon:
        entry
            = CORVANE_TRY(host::ShellIconItem::create(options.id, text, state, std::move(icon), accelerator));
        break;
    case MenuKind::Predefined:
        if (!options.item)
            return context.args.error("options", "missing field `item`");
        entry = CORVANE_TRY(build_predefined(context, *options.item, options.text));
        break;
    default:
        entry = CORVANE_TRY(host::ShellMenuItem::create(options.id, text, state, accelerator));
        break;
    }
    record_channel(context, *entry, handler);
    std::string id = entry->id();
    ResourceId rid = CORVANE_TRY(add_resource<MenuItemResource>(context, kind, std::move(entry)));
    return Json::array({ rid, id });
}

Result<Json> default_menu(Context& context)
{
    host::MenuEntryList submenus;
    for (const auto& description : k_default_menu) {
        host::MenuEntryList items;
        for (const auto& kind : description.items) {
            if (kind)
                items.push_back(CORVANE_TRY(
                    build_predefined(context, PredefinedItem { *kind, std::nullopt }, std::nullopt)));
        }
        submenus.push_back(CORVANE_TRY(host::ShellSubmenu::create(
            std::nullopt, std::string(description.text), host::MenuEntryState::Enabled, std::move(items))));
    }
    return menu_reference(context, CORVANE_TRY(host::ShellMenu::create(std::nullopt, std::move(submenus))));
}

enum class Where { End, Start, At };

Result<Json> add_items(Context& context, Where where)
{
    Container container = CORVANE_TRY(lookup_container(context));
    std::size_t position = where == Where::Start ? 0 : SIZE_MAX;
    if (where == Where::At)
        position = CORVANE_TRY(context.args.required<std::uint64_t>("position"));
    auto items = CORVANE_TRY(context.args.required<std::vector<ItemDescription>>("items"));
    for (auto& entry : CORVANE_TRY(build_items(context, items))) {
        CORVANE_CHECK(container.insert(position, std::move(entry)));
        if (position != SIZE_MAX)
            ++position;
    }
    host::refresh_menu_bars();
    return Json(nullptr);
}

Result<Json> remove_item(Context& context)
{
    Container container = CORVANE_TRY(lookup_container(context));
    auto reference = CORVANE_TRY(context.args.required<Json>("item"));
    if (!reference.is_array() || reference.size() != 2)
        return context.args.error("item", invalid_type(reference, "a tuple of size 2"));
    auto rid = ArgReader<ResourceId>::read(reference[0]);
    if (!rid)
        return context.args.error("item", rid.error().message);
    auto kind = ArgReader<MenuKind>::read(reference[1]);
    if (!kind)
        return context.args.error("item", kind.error().message);
    auto entry = CORVANE_TRY(lookup_item(context, *rid, *kind));
    container.remove(*entry);
    host::refresh_menu_bars();
    return Json(nullptr);
}

Result<Json> remove_item_at(Context& context)
{
    Container container = CORVANE_TRY(lookup_container(context));
    auto position = CORVANE_TRY(context.args.required<std::uint64_t>("position"));
    auto removed = container.remove_at(position);
    if (!removed)
        return Json(nullptr);
    host::refresh_menu_bars();
    return item_reference(context, std::move(removed));
}

Result<Json> list_items(Context& context)
{
    Container container = CORVANE_TRY(lookup_container(context));
    Json references = Json::array();
    for (auto& entry : container.entries())
        references.push_back(CORVANE_TRY(item_reference(context, std::move(entry))));
    return references;
}

std::shared_ptr<host::MenuEntry> find_by_id(const host::MenuEntryList& entries, const std::string& id)
{
    for (const auto& entry : entries) {
        if (entry->id() == id)
            return entry;
        if (const auto* submenu = dynamic_cast<const host::ShellSubmenu*>(entry.get())) {
            if (auto found = find_by_id(submenu->entries(), id))
                return found;
        }
    }
    return nullptr;
}

Result<Json> get_item(Context& context)
{
    Container container = CORVANE_TRY(lookup_container(context));
    auto id = CORVANE_TRY(context.args.required<std::string>("id"));
    auto found = find_by_id(container.entries(), id);
    if (!found)
        return Json(nullptr);
    return item_reference(context, std::move(found));
}

Result<Json> item_text(Context& context)
{
    return Json(CORVANE_TRY(lookup_item_arg(context))->text());
}

Result<Json> set_item_text(Context& context)
{
    auto entry = CORVANE_TRY(lookup_item_arg(context));
    entry->set_text(CORVANE_TRY(context.args.required<std::string>("text")));
    host::refresh_menu_bars();
    return Json(nullptr);
}

Result<Json> item_enabled(Context& context)
{
    return Json(CORVANE_TRY(lookup_item_arg(context))->is_enabled());
}

Result<Json> set_item_enabled(Context& context)
{
    auto entry = CORVANE_TRY(lookup_item_arg(context));
    entry->set_enabled(CORVANE_TRY(context.args.required<bool>("enabled")));
    host::refresh_menu_bars();
    return Json(nullptr);
}

Result<std::shared_ptr<host::ShellCheckItem>> lookup_check(Context& context)
{
    auto rid = CORVANE_TRY(context.args.required<ResourceId>("rid"));
    return std::static_pointer_cast<host::ShellCheckItem>(
        CORVANE_TRY(lookup_item(context, rid, MenuKind::Check)));
}

Result<Json> item_checked(Context& context)
{
    return Json(CORVANE_TRY(lookup_check(context))->is_checked());
}

Result<Json> set_item_checked(Context& context)
{
    auto check = CORVANE_TRY(lookup_check(context));
    check->set_checked(CORVANE_TRY(context.args.required<bool>("checked")));
    host::refresh_menu_bars();
    return Json(nullptr);
}

Result<Json> set_item_accelerator(Context& context)
{
    auto entry = CORVANE_TRY(lookup_item_arg(context));
    auto text = CORVANE_TRY(context.args.optional<std::string>("accelerator"));
    auto accelerator = CORVANE_TRY(accelerator_of(text));
    if (auto* item = dynamic_cast<host::ShellMenuItem*>(entry.get()))
        CORVANE_CHECK(item->set_accelerator(accelerator));
    else if (auto* check = dynamic_cast<host::ShellCheckItem*>(entry.get()))
        CORVANE_CHECK(check->set_accelerator(accelerator));
    else if (auto* icon = dynamic_cast<host::ShellIconItem*>(entry.get()))
        CORVANE_CHECK(icon->set_accelerator(accelerator));
    else
        return Error(std::string(k_unexpected_kind));
    host::refresh_menu_bars();
    return Json(nullptr);
}

Result<Json> set_item_icon(Context& context)
{
    auto entry = CORVANE_TRY(lookup_item_arg(context));
    auto argument = CORVANE_TRY(context.args.optional<IconArg>("icon"));
    auto icon = CORVANE_TRY(icon_of(context, argument));
    if (auto* item = dynamic_cast<host::ShellIconItem*>(entry.get()))
        item->set_icon(std::move(icon));
    else if (auto* submenu = dynamic_cast<host::ShellSubmenu*>(entry.get()))
        submenu->set_icon(std::move(icon));
    else
        return Error(std::string(k_unexpected_kind));
    host::refresh_menu_bars();
    return Json(nullptr);
}

Result<std::shared_ptr<host::HostWindow>> target_window(Context& context)
{
    auto label
        = CORVANE_TRY(context.args.optional<std::string>("window")).value_or(context.call.window_label);
    auto manager = context.shared.manager.lock();
    auto window = manager ? manager->find_window(label) : nullptr;
    if (!window || !host::require_native_window(*window))
        return Error("window not found");
    return window;
}

Result<Json> popup_menu(Context& context)
{
    Container container = CORVANE_TRY(lookup_container(context));
    auto at = CORVANE_TRY(context.args.optional<MenuPosition>("at"));
    auto window = CORVANE_TRY(target_window(context));
    std::optional<host::PopupPoint> point;
    if (at)
        point = host::PopupPoint { at->x, at->y, at->unit == MenuPosition::Unit::Physical };
    if (container.menu)
        CORVANE_CHECK(host::popup_menu(*window, *container.menu, point));
    else
        CORVANE_CHECK(host::popup_menu(*window, *container.submenu, point));
    return Json(nullptr);
}

Result<Json> window_menu(Context& context)
{
    auto rid = CORVANE_TRY(context.args.required<ResourceId>("rid"));
    auto menu = CORVANE_TRY(context.registry.get<MenuResource>(rid))->menu();
    auto window = CORVANE_TRY(target_window(context));
    auto previous = host::show_as_menu_bar(*window, menu);
    if (!previous)
        return Json(nullptr);
    return menu_reference(context, std::move(previous));
}

Result<Json> app_menu(Context& context)
{
    auto rid = CORVANE_TRY(context.args.required<ResourceId>("rid"));
    auto menu = CORVANE_TRY(context.registry.get<MenuResource>(rid))->menu();
    auto manager = context.shared.manager.lock();
    if (!manager)
        return Error("runtime error: the shell has ended");
    auto previous = manager->menus().app_menu();
    manager->menus().insert(menu);
    manager->menus().set_app_menu(menu);
    // Windows that show the application menu follow it.
    for (const auto& window : manager->windows()) {
        if (previous && host::shows_menu_bar_of(*window, *previous))
            host::show_as_menu_bar(*window, menu);
    }
    // The menu that already was the application menu is answered too, as set_as_window_menu does.
    if (!previous)
        return Json(nullptr);
    return menu_reference(context, std::move(previous));
}

void dispatch(const std::shared_ptr<Shared>& shared, CommandCall call, CommandResponder responder, Work work)
{
    if (!shared) {
        std::move(responder).fail("runtime error: the menu group is not initialised");
        return;
    }
    auto run = [shared, work](CommandCall& command, CommandResponder answerer) {
        auto registry = shared->tables->webview(command.webview_label, command.window_label);
        Context context { *shared, command, *registry, CommandArgs(command.command, command.body) };
        answer(std::move(answerer), [&] { return work(context); });
    };
    if (host::is_ui_thread()) {
        run(call, std::move(responder));
        return;
    }
    auto manager = shared->manager.lock();
    auto pending
        = std::make_shared<std::pair<CommandCall, CommandResponder>>(std::move(call), std::move(responder));
    if (!manager || !host::ui::run_in_loop_order(manager->loop(), [pending, run] {
            run(pending->first, std::move(pending->second));
        }))
        std::move(pending->second).fail(std::string(host::ui::k_loop_closed));
}

} // namespace

Result<void> MenuGroup::initialize(const host::ShellHandle& handle, const nlohmann::json&)
{
    auto shared = std::make_shared<Shared>();
    shared->manager = handle.manager_ptr();
    shared->tables = m_tables;
    std::weak_ptr<host::ShellManager> weak = handle.manager_ptr();
    auto park = [queue = m_channel_data](std::string json, ChannelDataOwner owner) -> std::uint32_t {
        return queue->store(BridgeResponse::json(std::move(json)), std::move(owner));
    };
    auto send = [weak](const std::string& webview_label, std::string script) {
        auto manager = weak.lock();
        if (auto webview = manager ? manager->find_webview(webview_label) : nullptr)
            webview->evaluate_script(std::move(script));
    };
    shared->channels = std::make_shared<MenuChannels>(std::move(park), send);
    // Activations arrive through the loop on the UI thread, after the item's signal has returned.
    auto deliver = [channels = shared->channels, send](
                       const host::ShellHandle&, const host::MenuActivation& activation) {
        if (auto delivery = channels->activation(activation.id))
            send(delivery->webview_label, std::move(delivery->script));
    };
    handle.manager().menus().add_handler(std::move(deliver));
    m_shared = std::move(shared);
    return {};
}

void MenuGroup::on_event(const host::ShellHandle&, const host::ShellEvent& event)
{
    // A window that goes takes its web views along: no page is left for their channels.
    const auto* notice = std::get_if<host::WindowNotice>(&event);
    if (m_shared && notice && std::holds_alternative<host::Destroyed>(notice->kind))
        m_shared->channels->drop_window(notice->label);
}

#define CORVANE_MENU_COMMAND(name, work)                                                                     \
    void MenuGroup::name(MenuGroup& group, CommandCall call, CommandResponder responder)                     \
    {                                                                                                        \
        dispatch(group.m_shared, std::move(call), std::move(responder), work);                               \
    }

CORVANE_MENU_COMMAND(create, new_menu_object)
CORVANE_MENU_COMMAND(create_default, default_menu)
CORVANE_MENU_COMMAND(append, [](Context& context) { return add_items(context, Where::End); })
CORVANE_MENU_COMMAND(prepend, [](Context& context) { return add_items(context, Where::Start); })
CORVANE_MENU_COMMAND(insert, [](Context& context) { return add_items(context, Where::At); })
CORVANE_MENU_COMMAND(remove, remove_item)
CORVANE_MENU_COMMAND(remove_at, remove_item_at)
CORVANE_MENU_COMMAND(items, list_items)
CORVANE_MENU_COMMAND(get, get_item)
CORVANE_MENU_COMMAND(text, item_text)
CORVANE_MENU_COMMAND(set_text, set_item_text)
CORVANE_MENU_COMMAND(is_enabled, item_enabled)
CORVANE_MENU_COMMAND(set_enabled, set_item_enabled)
CORVANE_MENU_COMMAND(is_checked, item_checked)
CORVANE_MENU_COMMAND(set_checked, set_item_checked)
CORVANE_MENU_COMMAND(set_accelerator, set_item_accelerator)
CORVANE_MENU_COMMAND(set_icon, set_item_icon)
CORVANE_MENU_COMMAND(popup, popup_menu)
CORVANE_MENU_COMMAND(set_as_window_menu, window_menu)
CORVANE_MENU_COMMAND(set_as_app_menu, app_menu)

#undef CORVANE_MENU_COMMAND

void MenuGroup::no_effect(MenuGroup&, CommandCall call, CommandResponder responder)
{
    // Menus of that kind belong to another desktop: the arguments are read, so a call that would
    // fail elsewhere fails here too, and nothing else is done.
    answer(std::move(responder), [&]() -> Result<Json> {
        CommandArgs args(call.command, call.body);
        CORVANE_CHECK(args.required<ResourceId>("rid"));
        CORVANE_CHECK(args.optional<MenuKind>("kind"));
        return Json(nullptr);
    });
}

} // namespace corvane::bridge
