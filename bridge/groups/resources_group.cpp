#include "bridge/groups/resources_group.hpp"

#include "bridge/core/command/answer.hpp"
#include "bridge/core/command/command_args.hpp"

namespace corvane::bridge {

void ResourcesGroup::close(ResourcesGroup& group, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        auto rid = CORVANE_TRY(CommandArgs(call.command, call.body).required<ResourceId>("rid"));
        // The caller's labels go with the id; a failed close returns here as the error answer.
        CORVANE_CHECK(group.m_tables->close(rid, call.webview_label, call.window_label));
        return nlohmann::json(nullptr);
    });
}

} // namespace corvane::bridge
