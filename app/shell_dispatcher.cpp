#include "app/shell_dispatcher.hpp"

#include "context/support/overloaded.hpp"
#include "host/web/host_webview.hpp"
#include "host/window/host_window.hpp"

namespace corvane::app {

ShellDispatcher::ShellDispatcher(host::ShellHandle handle, const bridge::CommandGroupRegistry& groups,
    std::shared_ptr<bridge::ResourceTables> resources, EventLoop& loop, ReadyHook on_ready,
    AppCallback callback)
    : m_handle(std::move(handle))
    , m_groups(groups)
    , m_resources(std::move(resources))
    , m_loop(loop)
    , m_on_ready(std::move(on_ready))
    , m_callback(std::move(callback))
{
}

void ShellDispatcher::deliver(const host::ShellEvent& event)
{
    // Comes first because on ShellReady it creates the configured windows and runs the setup hook,
    // so groups and callback hear of readiness with the windows in place.
    process(event);
    m_groups.for_each([&](bridge::CommandGroup& group) { group.on_event(m_handle, event); });
    if (m_callback)
        m_callback(m_handle, event);
}

void ShellDispatcher::process(const host::ShellEvent& event)
{
    if (std::holds_alternative<host::ShellReady>(event)) {
        if (m_on_ready)
            m_on_ready();
    } else if (const auto* menu = std::get_if<host::MenuActivated>(&event)) {
        // Each handler is given every activation and has to pick out its own ids, as
        // handle_navigate_activation() does.
        for (const auto& handler : m_handle.manager().menus().handlers())
            handler(m_handle, menu->activation);
    }
}

void ShellDispatcher::on_start(host::StartCause cause)
{
    switch (cause) {
    case host::StartCause::Init:
        // The first activation builds the windows; a later one is another launch in the desktop
        // session, handed to this instance, which shows the customer the window already open.
        if (m_ready_delivered) {
            present_active_window();
            break;
        }
        m_ready_delivered = true;
        deliver(host::ShellReady {});
        break;
    case host::StartCause::Poll:
        deliver(host::LoopResumed {});
        break;
    case host::StartCause::WaitCancelled:
        break;
    }
}

void ShellDispatcher::present_active_window()
{
    // GTK keeps the application's windows with the one used last first.
    if (GtkWindow* window = gtk_application_get_active_window(m_handle.manager().application()))
        gtk_window_present(window);
}

void ShellDispatcher::on_event(host::LoopEvent& event)
{
    auto& registry = m_handle.manager().window_registry();
    std::visit(
        Overloaded {
            [&](host::StartNotice& notice) { on_start(notice.cause); },
            [&](host::WindowEvent& window_event) { on_window_event(window_event); },
            [&](host::WebviewEvent& webview_event) {
                deliver(host::WebviewNotice { webview_event.webview_label, webview_event.kind });
            },
            [&](host::MenuActivation& activation) { deliver(host::MenuActivated { std::move(activation) }); },
            [&](host::UiTask& task) {
                if (task.run)
                    task.run();
            },
            [&](host::CloseWindowRequest& request) {
                if (auto* entry = registry.find_by_label(request.label))
                    request_close(*entry);
            },
            [&](host::DestroyWindowRequest& request) {
                if (auto* entry = registry.find_by_label(request.label))
                    destroy_window(*entry);
            },
            [&](host::PageCloseAnswer& answer) { on_close_answer(answer); },
            [&](host::DeviceEvent&) {},
        },
        event);
}

void ShellDispatcher::on_window_event(host::WindowEvent& event)
{
    auto& registry = m_handle.manager().window_registry();
    if (event.native_id == host::k_no_window && std::holds_alternative<host::ThemeChanged>(event.kind)) {
        // The desktop's colour scheme is every window's theme.
        for (std::uint32_t id : registry.ids()) {
            if (auto* entry = registry.find(id))
                offer(*entry, event.kind);
        }
        return;
    }
    auto* entry = registry.find_by_native(event.native_id);
    if (!entry)
        return; // not (or no longer) one of ours
    if (std::holds_alternative<host::CloseRequested>(event.kind)) {
        request_close(*entry);
        return;
    }
    if (std::holds_alternative<host::Destroyed>(event.kind)) {
        window_destroyed(entry->id);
        return;
    }
    offer(*entry, event.kind);
}

void ShellDispatcher::offer(const host::WindowRegistry::Entry& entry, const host::WindowEventKind& kind)
{
    deliver(host::WindowNotice { entry.label, kind });
    // Listeners may close windows; iterate over a copy.
    auto listeners = entry.listeners;
    for (const auto& listener : listeners)
        listener(kind, nullptr);
}

void ShellDispatcher::request_close(host::WindowRegistry::Entry& entry)
{
    bool veto = false;
    std::uint32_t id = entry.id;
    auto listeners = entry.listeners;
    for (const auto& listener : listeners)
        listener(host::CloseRequested {}, &veto);
    std::string label = entry.label;
    deliver(host::WindowNotice { label, host::CloseRequested {}, &veto });
    // Whoever asked to hold the window open hears every request, but may hold only one of two in
    // a row: the customer can always close the window.
    if (veto && m_close_holds.hold(id, CloseHolds::Clock::now()))
        return;
    if (auto* still_open = m_handle.manager().window_registry().find(id))
        ask_pages_to_close(*still_open);
}

void ShellDispatcher::ask_pages_to_close(host::WindowRegistry::Entry& entry)
{
    std::vector<std::shared_ptr<host::HostWebView>> pages;
    if (auto window = m_handle.manager().find_window(entry.label)) {
        for (auto& webview : window->web_views()) {
            if (webview->widget())
                pages.push_back(std::move(webview));
        }
    }
    std::vector<std::string> labels;
    for (const auto& page : pages)
        labels.push_back(page->label());
    if (m_close_asks.request(entry.id, labels) == CloseAsks::Step::Close) {
        destroy_window(entry);
        return;
    }
    // Each page answers later, through the loop (on_close_answer), even one that agrees at once.
    for (const auto& page : pages)
        page->ask_to_close();
}

void ShellDispatcher::on_close_answer(const host::PageCloseAnswer& answer)
{
    auto* entry = m_handle.manager().window_registry().find_by_label(answer.window_label);
    if (!entry)
        return;
    if (answer.answer == host::CloseAnswer::QuestionShown)
        m_close_asks.question_shown(entry->id, answer.webview_label);
    else if (m_close_asks.agreed(entry->id, answer.webview_label))
        destroy_window(*entry);
}

// The entry stays registered without its native window, because on_window_event() needs it to
// match the destroyed event to a window.
void ShellDispatcher::destroy_window(host::WindowRegistry::Entry& entry)
{
    // The registry lets go of the native window first; GTK's "destroy" then queues the
    // destroyed event that removes the entry.
    context::GObjectPtr<GtkWindow> native = std::move(entry.native);
    if (auto window = m_handle.manager().find_window(entry.label))
        window->release_native();
    if (native)
        gtk_widget_destroy(GTK_WIDGET(native.get()));
}

void ShellDispatcher::window_destroyed(std::uint32_t id)
{
    auto& registry = m_handle.manager().window_registry();
    auto* entry = registry.find(id);
    if (!entry)
        return;
    std::string label = entry->label;
    auto& manager = m_handle.manager();
    if (auto window = manager.remove_window(label)) {
        for (const auto& webview : window->web_views()) {
            manager.remove_webview(webview->label());
            m_resources->remove_webview(webview->label());
        }
    }
    m_resources->remove_window(label);
    deliver(host::WindowNotice { label, host::Destroyed {} });
    if (auto* still_there = registry.find(id)) {
        auto listeners = still_there->listeners;
        for (const auto& listener : listeners)
            listener(host::Destroyed {}, nullptr);
    }
    registry.remove(id);
    m_close_holds.forget(id);
    m_close_asks.forget(id);

    if (registry.empty()) {
        deliver(host::ExitPending {});
        m_loop.request_exit(0);
    }
}

void ShellDispatcher::on_queue_drained()
{
    deliver(host::QueueDrained {});
}

void ShellDispatcher::on_redraw(std::optional<std::uint32_t>)
{
    // Redraw requests and the redraws-done notice reach no one: GTK draws on its own.
}

void ShellDispatcher::on_loop_end(int exit_code)
{
    // The queue is already closed here, so an event posted in answer to ShellExit is not
    // delivered.
    deliver(host::ShellExit { exit_code });
    // What pages created through the command groups goes after everyone has seen the exit.
    m_resources->clear_all();
}

} // namespace corvane::app
