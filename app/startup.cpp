#include "app/startup.hpp"

#include "app/context_thread.hpp"
#include "app/fatal.hpp"
#include "app/inspector_environment.hpp"
#include "app/navigate_menu.hpp"
#include "app/shell_builder.hpp"
#include "host/web/automation.hpp"
#include "host/window/desktop_theme_query.hpp"

#include <csignal>

namespace corvane::app {

void run_shell(int argc, char** argv)
{
    // A write to a closed pipe fails with EPIPE instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    name_current_thread("main");
    // Before any thread of ours or WebKit's reads the environment.
    prepare_inspector_environment(host::automation::requested_by_environment());
    // The desktop's colour scheme is asked for now, so that the portal answers (or is started by
    // the bus) while the shell starts instead of while its window waits.
    host::start_desktop_theme_query();

    auto builder = ShellBuilder::create();
    if (!builder)
        fatal(builder.error().message);
    builder->set_menu_factory(build_navigate_menu);
    builder->add_menu_handler(handle_navigate_activation);

    context::ShellContext shell_context = build_context_on_context_thread();

    auto app = std::move(*builder).build(std::move(shell_context), context::ShellEnv::capture(argc, argv));
    if (!app)
        fatal(app.error().message);
    std::move(*app).run([](const host::ShellHandle&, const host::ShellEvent&) {});
}

} // namespace corvane::app
