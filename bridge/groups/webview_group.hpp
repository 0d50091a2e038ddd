#pragma once

#include "bridge/groups/table_group.hpp"

#include <memory>

namespace corvane::bridge {

// "webview": queries about the shell's web views. Each command runs as a task on the worker pool;
// the geometry queries select their web view by the optional `label` (absent, null or empty: the
// calling web view) and answer once the UI thread has replied.
class WebviewGroup final : public TableGroup<WebviewGroup> {
public:
    std::string_view name() const override { return "webview"; }
    Result<void> initialize(const host::ShellHandle& handle, const nlohmann::json& settings) override;

    static void get_all_webviews(WebviewGroup&, CommandCall, CommandResponder);
    static void webview_position(WebviewGroup&, CommandCall, CommandResponder);
    static void webview_size(WebviewGroup&, CommandCall, CommandResponder);
    static void internal_toggle_devtools(WebviewGroup&, CommandCall, CommandResponder);

    static constexpr CommandTable<WebviewGroup, 4> k_commands = { {
        { "get_all_webviews", &WebviewGroup::get_all_webviews },
        { "webview_position", &WebviewGroup::webview_position },
        { "webview_size", &WebviewGroup::webview_size },
        { "internal_toggle_devtools", &WebviewGroup::internal_toggle_devtools },
    } };

private:
    std::unique_ptr<host::ShellHandle> m_handle;
};

} // namespace corvane::bridge
