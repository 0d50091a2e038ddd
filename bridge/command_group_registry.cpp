/*
 * Keeps the command groups and hands page commands to them by name. A group is initialised first
 * and stored only afterwards, and lookups walk the list in registration order, so the first group
 * with a matching name answers. Stored groups are called with the recursive lock held: their code
 * may call back into the registry on the same thread, while other threads wait.
 */
#include "bridge/command_group_registry.hpp"

#include "context/config/shell_context.hpp"

namespace corvane::bridge {

Result<void> CommandGroupRegistry::register_group(
    const host::ShellHandle& handle, std::unique_ptr<CommandGroup> group)
{
    // The settings live only for this call, so a group must copy whatever it wants to keep from
    // them.
    nlohmann::json settings = handle.shell_context().config.plugin_settings_for(group->name());
    CORVANE_CHECK(group->initialize(handle, settings));
    // Locking only now keeps a slow initialisation from blocking commands to the other groups.
    std::lock_guard lock(m_mutex);
    m_groups.push_back(std::move(group));
    return {};
}

void CommandGroupRegistry::for_each(const std::function<void(CommandGroup&)>& visit) const
{
    // A visitor must not register a group: the recursive lock would let it in, and push_back can
    // invalidate this loop's iterators.
    std::lock_guard lock(m_mutex);
    for (const auto& group : m_groups)
        visit(*group);
}

bool CommandGroupRegistry::with_group(
    std::string_view name, const std::function<void(CommandGroup&)>& visit) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& group : m_groups) {
        if (group->name() == name) {
            visit(*group);
            return true;
        }
    }
    return false;
}

std::vector<std::string> CommandGroupRegistry::names() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const auto& group : m_groups)
        names.emplace_back(group->name());
    return names;
}

void CommandGroupRegistry::dispatch(
    std::string_view group_name, CommandCall call, CommandResponder responder) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& group : m_groups) {
        if (group->name() != group_name)
            continue;
        if (!group->knows(call.command)) {
            std::move(responder).fail("Command " + call.command + " not found");
            return;
        }
        // The one place a command's JSON text becomes a tree, for every command that reads one.
        if (group->argument_form(call.command) == ArgumentForm::Tree)
            build_json_tree(call.body);
        // The lock is released when run returns, even if the group answers the responder later.
        group->run(std::move(call), std::move(responder));
        return;
    }
    std::move(responder).fail("plugin " + std::string(group_name) + " not found");
}

std::vector<std::string_view> CommandGroupRegistry::page_scripts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string_view> scripts;
    for (const auto& group : m_groups) {
        if (std::string_view script = group->page_script(); !script.empty())
            scripts.push_back(script);
    }
    return scripts;
}

} // namespace corvane::bridge
