#pragma once

#include "bridge/core/protocol/channel_data_queue.hpp"
#include "bridge/core/resources/resource_tables.hpp"
#include "bridge/groups/menu_call.hpp"
#include "bridge/groups/table_group.hpp"

#include <memory>

namespace corvane::bridge {

// "menu": menus and menu items that pages build, held in the calling web view's resource
// registry and shown as window menu bars, the application menu or context menus. Menu objects
// are GTK objects: every command runs on the UI thread (at once when it arrives there) and
// answers from it.
class MenuGroup final : public TableGroup<MenuGroup> {
public:
    // Menu objects go into the calling web view's registry of `tables`; the results a page's menu
    // channel cannot take at once are parked in `channel_data`.
    MenuGroup(std::shared_ptr<ResourceTables> tables, std::shared_ptr<ChannelDataQueue> channel_data)
        : m_tables(std::move(tables))
        , m_channel_data(std::move(channel_data))
    {
    }

    std::string_view name() const override { return "menu"; }
    Result<void> initialize(const host::ShellHandle& handle, const nlohmann::json& settings) override;
    // Drops the channels of the pages of a window that has gone.
    void on_event(const host::ShellHandle& handle, const host::ShellEvent& event) override;

    static void create(MenuGroup&, CommandCall, CommandResponder);
    static void create_default(MenuGroup&, CommandCall, CommandResponder);
    static void append(MenuGroup&, CommandCall, CommandResponder);
    static void prepend(MenuGroup&, CommandCall, CommandResponder);
    static void insert(MenuGroup&, CommandCall, CommandResponder);
    static void remove(MenuGroup&, CommandCall, CommandResponder);
    static void remove_at(MenuGroup&, CommandCall, CommandResponder);
    static void items(MenuGroup&, CommandCall, CommandResponder);
    static void get(MenuGroup&, CommandCall, CommandResponder);
    static void text(MenuGroup&, CommandCall, CommandResponder);
    static void set_text(MenuGroup&, CommandCall, CommandResponder);
    static void is_enabled(MenuGroup&, CommandCall, CommandResponder);
    static void set_enabled(MenuGroup&, CommandCall, CommandResponder);
    static void is_checked(MenuGroup&, CommandCall, CommandResponder);
    static void set_checked(MenuGroup&, CommandCall, CommandResponder);
    static void set_accelerator(MenuGroup&, CommandCall, CommandResponder);
    static void set_icon(MenuGroup&, CommandCall, CommandResponder);
    static void popup(MenuGroup&, CommandCall, CommandResponder);
    static void set_as_window_menu(MenuGroup&, CommandCall, CommandResponder);
    static void set_as_app_menu(MenuGroup&, CommandCall, CommandResponder);
    static void no_effect(MenuGroup&, CommandCall, CommandResponder);

    static constexpr CommandTable<MenuGroup, 22> k_commands = { {
        { "new", &MenuGroup::create },
        { "create_default", &MenuGroup::create_default },
        { "append", &MenuGroup::append },
        { "prepend", &MenuGroup::prepend },
        { "insert", &MenuGroup::insert },
        { "remove", &MenuGroup::remove },
        { "remove_at", &MenuGroup::remove_at },
        { "items", &MenuGroup::items },
        { "get", &MenuGroup::get },
        { "text", &MenuGroup::text },
        { "set_text", &MenuGroup::set_text },
        { "is_enabled", &MenuGroup::is_enabled },
        { "set_enabled", &MenuGroup::set_enabled },
        { "is_checked", &MenuGroup::is_checked },
        { "set_checked", &MenuGroup::set_checked },
        { "set_accelerator", &MenuGroup::set_accelerator },
        { "set_icon", &MenuGroup::set_icon },
        { "popup", &MenuGroup::popup },
        { "set_as_window_menu", &MenuGroup::set_as_window_menu },
        { "set_as_app_menu", &MenuGroup::set_as_app_menu },
        { "set_as_help_menu_for_nsapp", &MenuGroup::no_effect },
        { "set_as_windows_menu_for_nsapp", &MenuGroup::no_effect },
    } };

    // What the commands share once the group is initialised; null before.
    const std::shared_ptr<MenuGroupState>& state() const { return m_state; }

private:
    std::shared_ptr<ResourceTables> m_tables;
    std::shared_ptr<ChannelDataQueue> m_channel_data;
    std::shared_ptr<MenuGroupState> m_state;
};

} // namespace corvane::bridge
