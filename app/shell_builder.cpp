#include "app/shell_builder.hpp"

#include "bridge/access_scopes.hpp"
#include "bridge/groups/builtin_groups.hpp"
#include "bridge/protocol/channel_data_queue.hpp"
#include "host/menu/menu_activation_hook.hpp"
#include "host/menu/shell_menu.hpp"

namespace corvane::app {

namespace {
Error running_error(const Error& cause)
{
    return cause.context("error while running Corvane E-Commerce: ");
}
} // namespace

Result<ShellBuilder> ShellBuilder::create()
{
    return ShellBuilder(CORVANE_TRY(bridge::InvokeKey::generate()));
}

ShellBuilder& ShellBuilder::set_menu_factory(MenuFactory factory)
{
    m_menu_factory = std::move(factory);
    return *this;
}

ShellBuilder& ShellBuilder::add_menu_handler(host::MenuEventHandler handler)
{
    m_menu_handlers.push_back(std::move(handler));
    return *this;
}

Result<ShellApp> ShellBuilder::build(context::ShellContext shell_context, context::ShellEnv env) &&
{
    // The shared context and the event-loop runtime (GTK, main context, application).
    auto shared_context = std::make_shared<const context::ShellContext>(std::move(shell_context));
    std::optional<std::string> application_id;
    if (shared_context->config.app_settings.use_identifier_as_app_id)
        application_id = shared_context->config.identifier;
    const char* program_name = env.args.empty() ? "corvane-ecommerce" : env.args.front().c_str();
    std::unique_ptr<GtkRuntime> runtime = CORVANE_TRY(GtkRuntime::create(application_id, program_name));
    auto manager
        = std::make_shared<host::ShellManager>(shared_context, runtime->proxy(), runtime->application());
    for (auto& handler : m_menu_handlers)
        manager->menus().add_handler(std::move(handler));

    // Every menu activation in the process goes through the loop's queue.
    host::set_menu_activation_hook(
        [loop = runtime->proxy()](host::MenuActivation activation) { loop.post(std::move(activation)); });

    // The app and its handle.
    auto groups = std::make_shared<bridge::CommandGroupRegistry>();
    ShellApp app(manager, std::move(runtime), groups, std::move(m_invoke_key), std::move(m_setup));
    const host::ShellHandle& handle = app.handle();

    // The application-wide menu.
    if (m_menu_factory) {
        auto menu = m_menu_factory(handle);
        if (!menu)
            return running_error(menu.error());
        manager->menus().insert(*menu);
        manager->menus().set_app_menu(*menu);
    }

    // The built-in command groups, each initialised with its settings as it is registered.
    for (auto& group : bridge::builtin_groups()) {
        if (auto registered = groups->register_group(handle, std::move(group)); !registered)
            return running_error(registered.error());
    }

    // Shared state: the start-up environment, the access scopes and the channel queue, which the
    // channel group below serves.
    manager->state().manage(std::move(env));
    manager->state().manage(bridge::AccessScopes {});
    auto channel_queue = std::make_shared<bridge::ChannelDataQueue>();
    manager->state().manage(channel_queue);

    // The channel group comes last; the builder adds no groups of its own.
    if (auto registered = groups->register_group(handle, bridge::channel_group(channel_queue)); !registered)
        return running_error(registered.error());
    return app;
}

} // namespace corvane::app
