#include "bridge/groups/menu_targets.hpp"

#include "bridge/groups/menu_resources.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/menu/shell_icon_item.hpp"
#include "host/menu/shell_predefined_item.hpp"
#include "host/window/window_queries.hpp"

namespace corvane::bridge {

namespace {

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

} // namespace

UiPoster menu_ui_poster(const std::weak_ptr<host::ShellManager>& manager)
{
    return [manager](std::function<void()> task) {
        if (host::is_ui_thread()) {
            task();
            return;
        }
        if (auto shell = manager.lock())
            host::ui::run_in_loop_order(shell->loop(), std::move(task));
    };
}

Result<nlohmann::json> item_reference(MenuCall& menu, std::shared_ptr<host::MenuEntry> entry)
{
    MenuKind kind = kind_of(*entry);
    std::string id = entry->id();
    ResourceId rid = CORVANE_TRY(add_menu_resource<MenuItemResource>(menu, kind, std::move(entry)));
    return nlohmann::json::array({ rid, id, menu_kind_name(kind) });
}

Result<nlohmann::json> menu_reference(MenuCall& menu, std::shared_ptr<host::ShellMenu> menu_object)
{
    std::string id = menu_object->id();
    ResourceId rid = CORVANE_TRY(add_menu_resource<MenuResource>(menu, std::move(menu_object)));
    return nlohmann::json::array({ rid, id });
}

Result<std::shared_ptr<host::MenuEntry>> lookup_item(MenuCall& menu, ResourceId rid, MenuKind kind)
{
    if (kind == MenuKind::Menu)
        return Error(std::string(k_unexpected_kind));
    auto item = CORVANE_TRY(menu.registry.get<MenuItemResource>(rid));
    if (item->kind() != kind)
        return ResourceRegistry::invalid_id(rid);
    return item->entry();
}

Result<std::shared_ptr<host::MenuEntry>> lookup_item_arg(MenuCall& menu)
{
    auto rid = CORVANE_TRY(menu.args.required<ResourceId>("rid"));
    auto kind = CORVANE_TRY(menu.args.required<MenuKind>("kind"));
    return lookup_item(menu, rid, kind);
}

Result<std::shared_ptr<host::ShellCheckItem>> lookup_check(MenuCall& menu)
{
    auto rid = CORVANE_TRY(menu.args.required<ResourceId>("rid"));
    return std::static_pointer_cast<host::ShellCheckItem>(
        CORVANE_TRY(lookup_item(menu, rid, MenuKind::Check)));
}

host::MenuEntryList MenuContainer::entries() const
{
    return menu ? menu->entries() : submenu->entries();
}

Result<void> MenuContainer::insert(std::size_t position, std::shared_ptr<host::MenuEntry> entry) const
{
    return menu ? menu->insert(position, std::move(entry)) : submenu->insert(position, std::move(entry));
}

bool MenuContainer::remove(const host::MenuEntry& entry) const
{
    return menu ? menu->remove(entry) : submenu->remove(entry);
}

std::shared_ptr<host::MenuEntry> MenuContainer::remove_at(std::size_t position) const
{
    return menu ? menu->remove_at(position) : submenu->remove_at(position);
}

Result<MenuContainer> lookup_container(MenuCall& menu)
{
    auto rid = CORVANE_TRY(menu.args.required<ResourceId>("rid"));
    auto kind = CORVANE_TRY(menu.args.required<MenuKind>("kind"));
    if (!holds_children(kind))
        return Error(std::string(k_unexpected_kind));
    if (kind == MenuKind::Menu)
        return MenuContainer { CORVANE_TRY(menu.registry.get<MenuResource>(rid))->menu(), nullptr };
    auto entry = CORVANE_TRY(lookup_item(menu, rid, kind));
    return MenuContainer { nullptr, std::static_pointer_cast<host::ShellSubmenu>(entry) };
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

Result<std::shared_ptr<host::HostWindow>> target_window(MenuCall& menu)
{
    auto label = CORVANE_TRY(menu.args.optional<std::string>("window")).value_or(menu.call.window_label);
    auto manager = menu.state.manager.lock();
    auto window = manager ? manager->find_window(label) : nullptr;
    if (!window || !host::require_native_window(*window))
        return Error("window not found");
    return window;
}

} // namespace corvane::bridge
