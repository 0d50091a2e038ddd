#pragma once

#include "bridge/core/command/command_table.hpp"
#include "bridge/core/protocol/channel_data_queue.hpp"
#include "bridge/groups/table_group.hpp"

#include <memory>

namespace corvane::bridge {

// The bridge's own group: "fetch" hands a page the result parked for it in the channel queue.
// It runs for pages of every origin (the permission gate lets its key through), and a fetch only
// ever finds what was parked for the same web view and origin.
class ChannelGroup final : public TableGroup<ChannelGroup> {
public:
    explicit ChannelGroup(std::shared_ptr<ChannelDataQueue> queue)
        : m_queue(std::move(queue))
    {
    }
    std::string_view name() const override { return "__SHELL_CHANNEL__"; }
    // A committed document starts with nothing parked: what was parked for the one before is dropped.
    void on_page_load(
        const std::string& webview_label, host::PageLoadEvent event, const std::string& uri) override;

    static void fetch(ChannelGroup& group, CommandCall call, CommandResponder responder);

    static constexpr CommandTable<ChannelGroup, 1> k_commands { { { "fetch", &ChannelGroup::fetch } } };

private:
    std::shared_ptr<ChannelDataQueue> m_queue;
};

} // namespace corvane::bridge
