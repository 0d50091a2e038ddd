#include "app/shell_builder.hpp"

#include "bridge/groups/builtin_groups.hpp"
#include "bridge/page_state.hpp"
#include "host/menu/menu_activation_hook.hpp"
#include "host/menu/shell_menu.hpp"
#include "host/web/automation.hpp"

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
    // A shell that WebKitWebDriver starts must be the process the driver waits for, and test teams
    // drive several side by side: under automation each launch runs on its own.
    const Instances instances
        = host::automation::requested_by_environment() ? Instances::PerLaunch : Instances::One;
    // The name people read wherever GLib names the program (an About dialog without a name of its
    // own, the sound server's list of clients), now that the program's own name is the id.
    g_set_application_name(shared_context->config.product_name.c_str());
    const char* program_name = env.args.empty() ? "corvane-ecommerce" : env.args.front().c_str();
    std::unique_ptr<GtkRuntime> runtime
        = CORVANE_TRY(GtkRuntime::create(application_id, instances, program_name));
    auto manager
        = std::make_shared<host::ShellManager>(shared_context, runtime->proxy(), runtime->application());
    for (auto& handler : m_menu_handlers)
        manager->menus().add_handler(std::move(handler));

    // Every menu activation in the process goes through the loop's queue.
    host::set_menu_activation_hook(
        [loop = runtime->proxy()](host::MenuActivation activation) { loop.post(std::move(activation)); });

    // The app and its handle, with what the command groups keep for pages.
    auto groups = std::make_shared<bridge::CommandGroupRegistry>();
    bridge::PageState pages;
    ShellApp app(manager, std::move(runtime), groups, pages, std::move(m_invoke_key), std::move(m_setup));
    const host::ShellHandle& handle = app.handle();

    // The application-wide menu.
    if (m_menu_factory) {
        auto menu = m_menu_factory(handle);
        if (!menu)
            return running_error(menu.error());
        manager->menus().insert(*menu);
        manager->menus().set_app_menu(*menu);
    }

    // The built-in command groups, each handed what it uses and initialised with its settings as it
    // is registered.
    for (auto& group : bridge::builtin_groups(env, pages)) {
        if (auto registered = groups->register_group(handle, std::move(group)); !registered)
            return running_error(registered.error());
    }

    // The channel group comes last, serving the channel queue; the builder adds no groups of its own.
    if (auto registered = groups->register_group(handle, bridge::channel_group(pages.channel_data));
        !registered)
        return running_error(registered.error());
    return app;
}

} // namespace corvane::app
