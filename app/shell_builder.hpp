#pragma once

#include "app/shell_app.hpp"
#include "bridge/core/protocol/invoke_key.hpp"
#include "context/config/shell_context.hpp"
#include "context/config/shell_env.hpp"
#include "context/support/result.hpp"
#include "host/menu/menu_registry.hpp"

#include <functional>
#include <memory>

namespace corvane::app {

// Builds the application menu once the shell exists.
using MenuFactory = std::function<Result<std::shared_ptr<host::ShellMenu>>(const host::ShellHandle&)>;

// The start-up record: defaults first, then customised by the entry function, then consumed by build().
class ShellBuilder {
public:
    // Draws the per-run invoke key; fails when the random source does.
    static Result<ShellBuilder> create();

    ShellBuilder& set_menu_factory(MenuFactory factory);
    ShellBuilder& add_menu_handler(host::MenuEventHandler handler);

    // Assembles the shell in its fixed order: shared manager, event-loop runtime, menu hook,
    // handle, application menu, command groups (handed the start-up environment and what they keep
    // for pages), channel group.
    Result<ShellApp> build(context::ShellContext shell_context, context::ShellEnv env) &&;

private:
    explicit ShellBuilder(bridge::InvokeKey key)
        : m_invoke_key(std::move(key))
    {
    }

    bridge::InvokeKey m_invoke_key;
    MenuFactory m_menu_factory;
    std::vector<host::MenuEventHandler> m_menu_handlers;
    SetupHook m_setup = [](const host::ShellHandle&) -> Result<void> { return {}; };
    bool m_build_on_any_thread = false;
};

} // namespace corvane::app
