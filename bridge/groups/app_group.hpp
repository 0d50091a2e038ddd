#pragma once

#include "bridge/groups/table_group.hpp"

#include <string>

namespace corvane::bridge {

// "app": what the shell reports about itself. Every command answers at once, on the thread that
// handles the request. register_listener and remove_listener have no handler on this platform.
class AppGroup final : public TableGroup<AppGroup> {
public:
    // The version of the shell runtime the page API follows, fixed at build time.
    static constexpr std::string_view k_runtime_version = "2.11.5";

    std::string_view name() const override { return "app"; }
    Result<void> initialize(const host::ShellHandle& handle, const nlohmann::json& settings) override;

    static void version(AppGroup& group, CommandCall call, CommandResponder responder);
    static void product_name(AppGroup& group, CommandCall call, CommandResponder responder);
    static void identifier(AppGroup& group, CommandCall call, CommandResponder responder);
    static void runtime_version(AppGroup& group, CommandCall call, CommandResponder responder);
    static void bundle_type(AppGroup& group, CommandCall call, CommandResponder responder);
    static void supports_multiple_windows(AppGroup& group, CommandCall call, CommandResponder responder);

    // None of them reads an argument, so none needs a tree built of its (checked) JSON text.
    static constexpr CommandTable<AppGroup, 6> k_commands = { {
        { "version", &AppGroup::version, ArgumentForm::Text },
        { "name", &AppGroup::product_name, ArgumentForm::Text },
        { "identifier", &AppGroup::identifier, ArgumentForm::Text },
        { "runtime_version", &AppGroup::runtime_version, ArgumentForm::Text },
        { "bundle_type", &AppGroup::bundle_type, ArgumentForm::Text },
        { "supports_multiple_windows", &AppGroup::supports_multiple_windows, ArgumentForm::Text },
    } };

private:
    std::string m_version;
    std::string m_name;
    std::string m_identifier;
};

} // namespace corvane::bridge
