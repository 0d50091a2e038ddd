#include "bridge/groups/menu_group.hpp"

#include "bridge/core/menus/menu_position.hpp"
#include "bridge/groups/menu_builder.hpp"
#include "bridge/groups/menu_resources.hpp"
#include "bridge/groups/menu_targets.hpp"
#include "bridge/groups/ui_query.hpp"
#include "host/menu/menu_popup.hpp"
#include "host/menu/shell_icon_item.hpp"
#include "host/menu/shell_menu_item.hpp"
#include "host/menu/window_menu_bar.hpp"
#include "host/web/host_webview.hpp"

namespace corvane::bridge {

namespace {

// Runs `work` for the command on the UI thread, with the calling web view's registry.
template <typename Work>
void run_menu_command(MenuGroup& group, CommandCall call, CommandResponder responder, Work work)
{
    std::shared_ptr<MenuGroupState> state = group.state();
    if (!state) {
        std::move(responder).fail("runtime error: the menu group is not initialised");
        return;
    }
    auto manager = state->manager.lock();
    answer_on_ui(manager ? &manager->loop() : nullptr, std::move(responder),
        [state, call = std::move(call), work]() -> Result<nlohmann::json> {
            auto registry = state->tables->webview(call.webview_label, call.window_label);
            MenuCall menu { *state, call, *registry, CommandArgs(call.command, call.body) };
            return work(menu);
        });
}

enum class InsertAt { End, Start, Position };

Result<nlohmann::json> add_items(MenuCall& menu, InsertAt at)
{
    MenuContainer container = CORVANE_TRY(lookup_container(menu));
    std::size_t position = at == InsertAt::Start ? 0 : SIZE_MAX;
    if (at == InsertAt::Position)
        position = CORVANE_TRY(menu.args.required<std::uint64_t>("position"));
    auto items = CORVANE_TRY(menu.args.required<std::vector<ItemDescription>>("items"));
    for (auto& entry : CORVANE_TRY(build_items(menu, items))) {
        CORVANE_CHECK(container.insert(position, std::move(entry)));
        if (position != SIZE_MAX)
            ++position;
    }
    host::refresh_menu_bars();
    return nlohmann::json(nullptr);
}

} // namespace

Result<void> MenuGroup::initialize(const host::ShellHandle& handle, const nlohmann::json&)
{
    auto state = std::make_shared<MenuGroupState>();
    state->manager = handle.manager_ptr();
    state->tables = m_tables;
    std::weak_ptr<host::ShellManager> weak = handle.manager_ptr();
    auto park = [queue = m_channel_data](std::string json, ChannelDataOwner owner) -> std::uint32_t {
        return queue->store(BridgeResponse::json(std::move(json)), std::move(owner));
    };
    auto send = [weak](const std::string& webview_label, std::string script) {
        auto manager = weak.lock();
        if (auto webview = manager ? manager->find_webview(webview_label) : nullptr)
            webview->evaluate_script(std::move(script));
    };
    state->channels = std::make_shared<MenuChannels>(std::move(park), send);
    // Activations arrive through the loop on the UI thread, after the item's signal has returned.
    auto deliver = [channels = state->channels, send](
                       const host::ShellHandle&, const host::MenuActivation& activation) {
        if (auto delivery = channels->activation(activation.id))
            send(delivery->webview_label, std::move(delivery->script));
    };
    handle.manager().menus().add_handler(std::move(deliver));
    m_state = std::move(state);
    return {};
}

void MenuGroup::on_event(const host::ShellHandle&, const host::ShellEvent& event)
{
    // A window that goes takes its web views along: no page is left for their channels.
    const auto* notice = std::get_if<host::WindowNotice>(&event);
    if (m_state && notice && std::holds_alternative<host::Destroyed>(notice->kind))
        m_state->channels->drop_window(notice->label);
}

void MenuGroup::create(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            auto kind = CORVANE_TRY(menu.args.required<MenuKind>("kind"));
            auto options
                = CORVANE_TRY(menu.args.optional<MenuItemOptions>("options")).value_or(MenuItemOptions {});
            auto handler = CORVANE_TRY(menu.args.optional<ChannelHandler>("handler"));
            if (kind == MenuKind::Menu) {
                // Only the kinds that hold children build `items`: on any other kind they are passed over.
                auto children
                    = CORVANE_TRY(build_items(menu, options.items.value_or(std::vector<ItemDescription> {})));
                return menu_reference(
                    menu, CORVANE_TRY(host::ShellMenu::create(options.id, std::move(children))));
            }
            EntryDescription description { .kind = kind,
                .id = options.id,
                .text = options.text,
                .enabled = options.enabled,
                .checked = options.checked.value_or(false),
                .accelerator = options.accelerator,
                .icon = options.icon ? &*options.icon : nullptr,
                .handler = handler,
                .predefined = options.item ? &*options.item : nullptr,
                .items = options.items ? &*options.items : nullptr };
            auto entry = CORVANE_TRY(build_entry(menu, description));
            std::string id = entry->id();
            ResourceId rid = CORVANE_TRY(add_menu_resource<MenuItemResource>(menu, kind, std::move(entry)));
            return nlohmann::json::array({ rid, id });
        });
}

void MenuGroup::create_default(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            return menu_reference(menu, CORVANE_TRY(build_default_menu(menu)));
        });
}

void MenuGroup::append(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(group, std::move(call), std::move(responder),
        [](MenuCall& menu) { return add_items(menu, InsertAt::End); });
}

void MenuGroup::prepend(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(group, std::move(call), std::move(responder),
        [](MenuCall& menu) { return add_items(menu, InsertAt::Start); });
}

void MenuGroup::insert(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(group, std::move(call), std::move(responder),
        [](MenuCall& menu) { return add_items(menu, InsertAt::Position); });
}

void MenuGroup::remove(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            MenuContainer container = CORVANE_TRY(lookup_container(menu));
            auto reference = CORVANE_TRY(menu.args.required<nlohmann::json>("item"));
            if (!reference.is_array() || reference.size() != 2)
                return menu.args.error("item", invalid_type(reference, "a tuple of size 2"));
            auto rid = ArgReader<ResourceId>::read(reference[0]);
            if (!rid)
                return menu.args.error("item", rid.error().message);
            auto kind = ArgReader<MenuKind>::read(reference[1]);
            if (!kind)
                return menu.args.error("item", kind.error().message);
            auto entry = CORVANE_TRY(lookup_item(menu, *rid, *kind));
            container.remove(*entry);
            host::refresh_menu_bars();
            return nlohmann::json(nullptr);
        });
}

void MenuGroup::remove_at(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            MenuContainer container = CORVANE_TRY(lookup_container(menu));
            auto position = CORVANE_TRY(menu.args.required<std::uint64_t>("position"));
            auto removed = container.remove_at(position);
            if (!removed)
                return nlohmann::json(nullptr);
            host::refresh_menu_bars();
            return item_reference(menu, std::move(removed));
        });
}

void MenuGroup::items(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            MenuContainer container = CORVANE_TRY(lookup_container(menu));
            nlohmann::json references = nlohmann::json::array();
            for (auto& entry : container.entries())
                references.push_back(CORVANE_TRY(item_reference(menu, std::move(entry))));
            return references;
        });
}

void MenuGroup::get(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            MenuContainer container = CORVANE_TRY(lookup_container(menu));
            auto id = CORVANE_TRY(menu.args.required<std::string>("id"));
            auto found = find_by_id(container.entries(), id);
            if (!found)
                return nlohmann::json(nullptr);
            return item_reference(menu, std::move(found));
        });
}

void MenuGroup::text(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            return nlohmann::json(CORVANE_TRY(lookup_item_arg(menu))->text());
        });
}

void MenuGroup::set_text(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            auto entry = CORVANE_TRY(lookup_item_arg(menu));
            entry->set_text(CORVANE_TRY(menu.args.required<std::string>("text")));
            host::refresh_menu_bars();
            return nlohmann::json(nullptr);
        });
}

void MenuGroup::is_enabled(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            return nlohmann::json(CORVANE_TRY(lookup_item_arg(menu))->is_enabled());
        });
}

void MenuGroup::set_enabled(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            auto entry = CORVANE_TRY(lookup_item_arg(menu));
            entry->set_enabled(CORVANE_TRY(menu.args.required<bool>("enabled")));
            host::refresh_menu_bars();
            return nlohmann::json(nullptr);
        });
}

void MenuGroup::is_checked(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            return nlohmann::json(CORVANE_TRY(lookup_check(menu))->is_checked());
        });
}

void MenuGroup::set_checked(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            auto check = CORVANE_TRY(lookup_check(menu));
            check->set_checked(CORVANE_TRY(menu.args.required<bool>("checked")));
            host::refresh_menu_bars();
            return nlohmann::json(nullptr);
        });
}

void MenuGroup::set_accelerator(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            auto entry = CORVANE_TRY(lookup_item_arg(menu));
            auto text = CORVANE_TRY(menu.args.optional<std::string>("accelerator"));
            auto accelerator = CORVANE_TRY(read_menu_accelerator(text));
            if (auto* item = dynamic_cast<host::ShellMenuItem*>(entry.get()))
                CORVANE_CHECK(item->set_accelerator(accelerator));
            else if (auto* check = dynamic_cast<host::ShellCheckItem*>(entry.get()))
                CORVANE_CHECK(check->set_accelerator(accelerator));
            else if (auto* icon = dynamic_cast<host::ShellIconItem*>(entry.get()))
                CORVANE_CHECK(icon->set_accelerator(accelerator));
            else
                return Error(std::string(k_unexpected_kind));
            host::refresh_menu_bars();
            return nlohmann::json(nullptr);
        });
}

void MenuGroup::set_icon(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            auto entry = CORVANE_TRY(lookup_item_arg(menu));
            auto argument = CORVANE_TRY(menu.args.optional<IconArg>("icon"));
            auto icon = CORVANE_TRY(read_menu_icon(menu, argument ? &*argument : nullptr));
            if (auto* item = dynamic_cast<host::ShellIconItem*>(entry.get()))
                item->set_icon(std::move(icon));
            else if (auto* submenu = dynamic_cast<host::ShellSubmenu*>(entry.get()))
                submenu->set_icon(std::move(icon));
            else
                return Error(std::string(k_unexpected_kind));
            host::refresh_menu_bars();
            return nlohmann::json(nullptr);
        });
}

void MenuGroup::popup(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            MenuContainer container = CORVANE_TRY(lookup_container(menu));
            auto at = CORVANE_TRY(menu.args.optional<MenuPosition>("at"));
            auto window = CORVANE_TRY(target_window(menu));
            std::optional<host::PopupPoint> point;
            if (at)
                point = host::PopupPoint { at->x, at->y, at->unit == MenuPosition::Unit::Physical };
            if (container.menu)
                CORVANE_CHECK(host::popup_menu(*window, *container.menu, point));
            else
                CORVANE_CHECK(host::popup_menu(*window, *container.submenu, point));
            return nlohmann::json(nullptr);
        });
}

void MenuGroup::set_as_window_menu(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            auto rid = CORVANE_TRY(menu.args.required<ResourceId>("rid"));
            auto shown = CORVANE_TRY(menu.registry.get<MenuResource>(rid))->menu();
            auto window = CORVANE_TRY(target_window(menu));
            auto previous = host::show_as_menu_bar(*window, shown);
            if (!previous)
                return nlohmann::json(nullptr);
            return menu_reference(menu, std::move(previous));
        });
}

void MenuGroup::set_as_app_menu(MenuGroup& group, CommandCall call, CommandResponder responder)
{
    run_menu_command(
        group, std::move(call), std::move(responder), [](MenuCall& menu) -> Result<nlohmann::json> {
            auto rid = CORVANE_TRY(menu.args.required<ResourceId>("rid"));
            auto app_menu = CORVANE_TRY(menu.registry.get<MenuResource>(rid))->menu();
            auto manager = menu.state.manager.lock();
            if (!manager)
                return Error("runtime error: the shell has ended");
            auto previous = manager->menus().app_menu();
            manager->menus().insert(app_menu);
            manager->menus().set_app_menu(app_menu);
            // Windows that show the application menu follow it.
            for (const auto& window : manager->windows()) {
                if (previous && host::shows_menu_bar_of(*window, *previous))
                    host::show_as_menu_bar(*window, app_menu);
            }
            // The menu that already was the application menu is answered too, as set_as_window_menu does.
            if (!previous)
                return nlohmann::json(nullptr);
            return menu_reference(menu, std::move(previous));
        });
}

void MenuGroup::no_effect(MenuGroup&, CommandCall call, CommandResponder responder)
{
    // Menus of that kind belong to another desktop: the arguments are read, so a call that would
    // fail elsewhere fails here too, and nothing else is done.
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        CommandArgs args(call.command, call.body);
        CORVANE_CHECK(args.required<ResourceId>("rid"));
        CORVANE_CHECK(args.optional<MenuKind>("kind"));
        return nlohmann::json(nullptr);
    });
}

} // namespace corvane::bridge
