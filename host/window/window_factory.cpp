#include "host/window/window_factory.hpp"

#include "context/assets/asset_scheme.hpp"
#include "context/assets/asset_security_policy.hpp"
#include "context/config/shell_context.hpp"
#include "context/config/window_address.hpp"
#include "context/support/base_directories.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/loop/worker_pool.hpp"
#include "host/menu/shell_menu.hpp"
#include "host/shell_manager.hpp"
#include "host/web/data_directory.hpp"
#include "host/web/data_directory_lock.hpp"
#include "host/web/host_webview.hpp"
#include "host/web/webview_builder.hpp"
#include "host/window/host_window.hpp"
#include "host/window/label_validation.hpp"
#include "host/window/native_window.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>

namespace corvane::host {

namespace {

std::atomic<std::uint32_t> s_window_counter { 0 };
std::atomic<std::uint32_t> s_webview_counter { 0 };

std::uint32_t next_window_id()
{
    return s_window_counter.fetch_add(1, std::memory_order_relaxed) + 1;
}
std::uint32_t next_webview_id()
{
    return s_webview_counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The local asset scheme for a web view whose pages come from `origin`. Lookups decompress, so
// they run on the workers; the context is kept alive by the handler.
CustomScheme asset_scheme(std::shared_ptr<const context::ShellContext> shell_context, std::string origin)
{
    auto policy = context::asset_security_policy(shell_context->config.app_settings.security);
    return CustomScheme { k_asset_scheme,
        [shell_context = std::move(shell_context), origin = std::move(origin), policy = std::move(policy)](
            const std::string&, context::SchemeRequest request, SchemeResponder responder) {
            // The pool takes copyable tasks; the responder itself stays single-use.
            auto pending = std::make_shared<SchemeResponder>(std::move(responder));
            auto shared_request = std::make_shared<const context::SchemeRequest>(std::move(request));
            WorkerPool::shared().run([shell_context, origin, policy, pending, shared_request] {
                std::move(*pending).respond(
                    context::answer_asset_request(*shell_context->assets, *shared_request, origin, policy));
            });
        } };
}

// The window's data is kept in its directory unless it asks to keep none, or another process
// keeps its own there: then it stays in memory, said once per directory.
WebContextStore::Persistence persistence_for(const context::WindowSpec& spec,
    const std::optional<std::filesystem::path>& directory, const context::ShellContext& shell_context)
{
    if (spec.incognito)
        return WebContextStore::Persistence::Ephemeral;
    if (!directory || claim_data_directory(*directory) == DataDirectoryClaim::Held)
        return WebContextStore::Persistence::Persistent;
    static std::mutex mutex;
    static auto* told = new std::set<std::filesystem::path>;
    std::lock_guard lock(mutex);
    if (told->insert(*directory).second)
        g_warning("website data is kept in memory only: the data directory %s is in use by another %s",
            directory->c_str(), shell_context.identity.product_name.c_str());
    return WebContextStore::Persistence::Ephemeral;
}

// What a window request decides before GTK is touched: the labels are free, the address and the
// data directory are known, the asset scheme is added to the hooks.
Result<WebviewDescription> prepare(
    const ShellHandle& handle, const context::WindowSpec& spec, WebviewHooks hooks)
{
    ShellManager& manager = handle.manager();
    const context::ShellContext& shell_context = manager.shell_context();
    CORVANE_CHECK(validate_new_labels(manager, spec.label, spec.label));

    WebviewDescription description;
    const std::string address
        = CORVANE_TRY(context::resolve_window_address(spec.url, shell_context.config.front_end));
    if (address != "about:blank")
        description.address = address;

    description.data_directory = window_data_directory(spec, shell_context);
    if (description.data_directory)
        CORVANE_CHECK(ensure_directory(*description.data_directory));
    description.persistence = persistence_for(spec, description.data_directory, shell_context);

    add_asset_scheme(
        hooks.schemes, asset_scheme(manager.shell_context_ptr(), context::window_origin(address)));
    description.hooks = std::move(hooks);

    const auto& identity = shell_context.identity;
    description.automation_info = automation::ApplicationInfo { identity.product_name, identity.version.major,
        identity.version.minor, identity.version.patch };
    return description;
}

// The window could not be completed: it goes away through the loop's usual road for a destroyed
// window, so the registries forget it and the last window's end still ends the process.
void tear_down(const NativeWindow& native)
{
    mark_torn_down(native.window);
    // Its destroy handler, connected when the window was built, reports it to the loop.
    gtk_widget_destroy(GTK_WIDGET(native.window));
}

// Builds the native window, its menu bar and its web view, and records them, on the UI thread.
// Failures end here, unreported.
void build(const ShellHandle& handle, const context::WindowSpec& spec,
    const std::shared_ptr<HostWindow>& window, const std::shared_ptr<HostWebView>& webview,
    WebviewDescription description)
{
    ShellManager& manager = handle.manager();
    if (!manager.add_window(window, window->label()))
        return;
    auto native = build_native_window(handle, spec, window);
    if (!native) {
        manager.remove_window(window->label());
        return;
    }

    if (auto menu = manager.menus().app_menu())
        window->set_menu_bar(menu->attach_to_window(native->window, native->content_box));

    auto built
        = build_webview(handle, spec, webview, GTK_WIDGET(native->content_box), std::move(description));
    if (!built || !manager.add_webview(webview, webview->label())) {
        tear_down(*native);
        return;
    }
    window->add_web_view(webview);
    if (auto* entry = manager.window_registry().find(window->id()))
        entry->webview_labels.push_back(webview->label());
}

} // namespace

std::optional<std::filesystem::path> window_data_directory(
    const context::WindowSpec& spec, const context::ShellContext& shell_context)
{
    if (spec.data_directory)
        return spec.data_directory;
    if (auto per_user = context::user_app_data_directory(shell_context.config.identifier))
        return std::filesystem::path(*per_user);
    return std::nullopt;
}

Result<std::shared_ptr<HostWindow>> create_window(
    const ShellHandle& handle, const context::WindowSpec& spec, const WebviewHooks& hooks)
{
    if (!is_ui_thread())
        return request_window(handle, spec, hooks);
    WebviewDescription description = CORVANE_TRY(prepare(handle, spec, hooks));
    auto window = std::make_shared<HostWindow>(spec.label, next_window_id());
    auto webview = std::make_shared<HostWebView>(spec.label, spec.label, next_webview_id(), handle.loop());
    build(handle, spec, window, webview, std::move(description));
    return window;
}

Result<std::shared_ptr<HostWindow>> request_window(
    const ShellHandle& handle, context::WindowSpec spec, WebviewHooks hooks)
{
    WebviewDescription description = CORVANE_TRY(prepare(handle, spec, std::move(hooks)));
    auto window = std::make_shared<HostWindow>(spec.label, next_window_id());
    auto webview = std::make_shared<HostWebView>(spec.label, spec.label, next_webview_id(), handle.loop());
    const bool posted = ui::run_in_loop_order(handle.loop(),
        [handle, spec = std::move(spec), window, webview, description = std::move(description)]() mutable {
            build(handle, spec, window, webview, std::move(description));
        });
    if (!posted)
        return Error("failed to send message to the webview");
    return window;
}

} // namespace corvane::host
