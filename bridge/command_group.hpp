#pragma once

#include "bridge/core/command/argument_form.hpp"
#include "bridge/core/command/command_call.hpp"
#include "bridge/core/command/command_responder.hpp"
#include "bridge/core/scripts/group_scripts.hpp"
#include "context/support/result.hpp"
#include "host/loop/shell_event.hpp"
#include "host/shell_manager.hpp"
#include "host/web/webview_hooks.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvane::bridge {

// A named group of page-callable commands ("plugin:<name>|<command>") with its hooks into the
// shell's life: initialisation with its configuration section, every ShellEvent, page loads and
// the navigation rule.
class CommandGroup {
public:
    virtual ~CommandGroup() = default;

    virtual std::string_view name() const = 0;

    // Whether the group has a command of that name (its table, not the permission table).
    virtual bool knows(std::string_view command) const
    {
        (void)command;
        return false;
    }
    // The form in which a command the group knows takes JSON arguments that came as text.
    virtual ArgumentForm argument_form(std::string_view command) const
    {
        (void)command;
        return ArgumentForm::Tree;
    }
    // Runs a command the group knows; the responder is answered once, from any thread.
    virtual void run(CommandCall call, CommandResponder responder)
    {
        std::move(responder).fail("Command " + call.command + " not found");
    }

    // The script the group adds to every page (top frame, document start, after the bridge's own
    // scripts), empty for none. The built-in groups' scripts come from their table by name; a
    // group with a script of its own overrides this. It must live as long as the group.
    virtual std::string_view page_script() const { return builtin_group_script(name()); }

    // Called once, when the group is registered, with its section of the plugin settings (null when absent).
    virtual Result<void> initialize(const host::ShellHandle&, const nlohmann::json& settings)
    {
        (void)settings;
        return {};
    }
    virtual void on_event(const host::ShellHandle&, const host::ShellEvent&) { }
    virtual void on_page_load(const std::string& webview_label, host::PageLoadEvent, const std::string& uri)
    {
        (void)webview_label;
        (void)uri;
    }
    // False refuses a top-level navigation of a web view to `uri`.
    virtual bool allows_navigation(const std::string& uri) const
    {
        (void)uri;
        return true;
    }
};

} // namespace corvane::bridge
