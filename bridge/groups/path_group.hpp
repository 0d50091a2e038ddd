#pragma once

#include "bridge/core/paths/path_environment.hpp"
#include "bridge/groups/table_group.hpp"
#include "context/config/shell_env.hpp"

#include <memory>
#include <string>

namespace corvane::bridge {

// "path": path text operations and the well-known directories. Every command answers at once, on
// the thread that handles the request.
class PathGroup final : public TableGroup<PathGroup> {
public:
    // `env` is what start-up captured of the environment: the AppImage variables.
    explicit PathGroup(context::ShellEnv env)
        : m_env(std::move(env))
    {
    }

    std::string_view name() const override { return "path"; }
    Result<void> initialize(const host::ShellHandle& handle, const nlohmann::json& settings) override;

    static void resolve_directory(PathGroup& group, CommandCall call, CommandResponder responder);
    static void resolve(PathGroup& group, CommandCall call, CommandResponder responder);
    static void normalize(PathGroup& group, CommandCall call, CommandResponder responder);
    static void join(PathGroup& group, CommandCall call, CommandResponder responder);
    static void dirname(PathGroup& group, CommandCall call, CommandResponder responder);
    static void extname(PathGroup& group, CommandCall call, CommandResponder responder);
    static void basename(PathGroup& group, CommandCall call, CommandResponder responder);
    static void is_absolute(PathGroup& group, CommandCall call, CommandResponder responder);

    static constexpr CommandTable<PathGroup, 8> k_commands = { {
        { "resolve_directory", &PathGroup::resolve_directory },
        { "resolve", &PathGroup::resolve },
        { "normalize", &PathGroup::normalize },
        { "join", &PathGroup::join },
        { "dirname", &PathGroup::dirname },
        { "extname", &PathGroup::extname },
        { "basename", &PathGroup::basename },
        { "is_absolute", &PathGroup::is_absolute },
    } };

private:
    // The process's environment as it is now, with the AppImage variables captured at start-up.
    PathEnvironment environment() const;

    context::ShellEnv m_env;
    std::unique_ptr<host::ShellHandle> m_handle;
};

} // namespace corvane::bridge
