#include "bridge/groups/app_group.hpp"

#include "bridge/core/command/answer.hpp"
#include "context/config/bundle_type.hpp"
#include "context/config/shell_context.hpp"

namespace corvane::bridge {

Result<void> AppGroup::initialize(const host::ShellHandle& handle, const nlohmann::json&)
{
    const context::ShellContext& context = handle.shell_context();
    m_version = context::to_string(context.identity.version);
    m_name = context.identity.product_name;
    m_identifier = context.config.identifier;
    return {};
}

void AppGroup::version(AppGroup& group, CommandCall, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> { return nlohmann::json(group.m_version); });
}

void AppGroup::product_name(AppGroup& group, CommandCall, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> { return nlohmann::json(group.m_name); });
}

void AppGroup::identifier(AppGroup& group, CommandCall, CommandResponder responder)
{
    answer(
        std::move(responder), [&]() -> Result<nlohmann::json> { return nlohmann::json(group.m_identifier); });
}

void AppGroup::runtime_version(AppGroup&, CommandCall, CommandResponder responder)
{
    answer(
        std::move(responder), [&]() -> Result<nlohmann::json> { return nlohmann::json(k_runtime_version); });
}

void AppGroup::bundle_type(AppGroup&, CommandCall, CommandResponder responder)
{
    std::optional<std::string_view> kind = context::bundle_type();
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        return kind ? nlohmann::json(std::string(*kind)) : nlohmann::json(nullptr);
    });
}

void AppGroup::supports_multiple_windows(AppGroup&, CommandCall, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> { return nlohmann::json(true); });
}

} // namespace corvane::bridge
