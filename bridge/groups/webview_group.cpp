#include "bridge/groups/webview_group.hpp"

#include "bridge/core/command/command_args.hpp"
#include "bridge/groups/ui_query.hpp"
#include "bridge/groups/window_json.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/web/host_webview.hpp"
#include "host/web/webview_queries.hpp"

namespace corvane::bridge {

namespace {

using Json = nlohmann::ordered_json;
using WebviewQuery = Result<Json> (*)(const host::HostWebView& webview);

Result<std::shared_ptr<host::HostWebView>> select_webview(
    const host::ShellHandle& handle, const CommandCall& call)
{
    auto label = CORVANE_TRY(CommandArgs(call.command, call.body).optional<std::string>("label"));
    // A missing or empty label falls back to the caller: label "" from web view "main" selects
    // "main".
    auto webview = handle.manager().find_webview(label && !label->empty() ? *label : call.webview_label);
    if (!webview)
        return Error("webview not found");
    return webview;
}

void run_webview_query(
    const host::ShellHandle& handle, CommandCall call, CommandResponder responder, WebviewQuery query)
{
    // The command returns before the task runs, so the task owns its handle and call. `query` is a
    // plain function pointer, which is why the lambdas passed in cannot capture anything.
    answer_on_worker(std::move(responder), [handle, call = std::move(call), query]() -> Result<Json> {
        // Holding the shared pointer in the task keeps the web view object alive while the UI
        // thread works on it.
        std::shared_ptr<host::HostWebView> webview = CORVANE_TRY(select_webview(handle, call));
        // Capturing by reference relies on this call waiting for the reply, as `webview` and
        // `query` live on the worker's side.
        return host::ui::ask_in_loop_order<Json>(
            handle.loop(), [&]() -> Result<Json> { return query(*webview); });
    });
}

} // namespace

Result<void> WebviewGroup::initialize(const host::ShellHandle& handle, const nlohmann::json&)
{
    m_handle = std::make_unique<host::ShellHandle>(handle);
    return {};
}

void WebviewGroup::get_all_webviews(WebviewGroup& group, CommandCall, CommandResponder responder)
{
    answer_on_worker(std::move(responder), [handle = *group.m_handle]() -> Result<Json> {
        // Starting from an array makes the answer [] and not null when there are no web views.
        Json entries = Json::array();
        for (const auto& webview : handle.manager().webviews())
            entries.push_back({ { "window_label", webview->window_label() }, { "label", webview->label() } });
        return entries;
    });
}

void WebviewGroup::webview_position(WebviewGroup& group, CommandCall call, CommandResponder responder)
{
    run_webview_query(*group.m_handle, std::move(call), std::move(responder),
        [](const host::HostWebView& webview) -> Result<Json> {
            return position_json(CORVANE_TRY(host::webview_position(webview)));
        });
}

void WebviewGroup::webview_size(WebviewGroup& group, CommandCall call, CommandResponder responder)
{
    run_webview_query(*group.m_handle, std::move(call), std::move(responder),
        [](const host::HostWebView& webview) -> Result<Json> {
            return size_json(CORVANE_TRY(host::webview_size(webview)));
        });
}

void WebviewGroup::internal_toggle_devtools(WebviewGroup&, CommandCall, CommandResponder responder)
{
    // The shell has no inspector to toggle; the command exists so the page's shortcut is harmless.
    answer_on_worker(std::move(responder), []() -> Result<Json> { return Json(nullptr); });
}

} // namespace corvane::bridge
