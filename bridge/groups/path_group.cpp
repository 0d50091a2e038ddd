#include "bridge/groups/path_group.hpp"

#include "bridge/core/command/answer.hpp"
#include "bridge/core/command/command_args.hpp"
#include "bridge/core/paths/directory_resolver.hpp"
#include "bridge/core/paths/path_algorithms.hpp"
#include "context/config/shell_context.hpp"

namespace corvane::bridge {

Result<void> PathGroup::initialize(const host::ShellHandle& handle, const nlohmann::json&)
{
    // The group owns a copy of the handle, so it does not rely on the argument staying alive after
    // this call.
    m_handle = std::make_unique<host::ShellHandle>(handle);
    return {};
}

PathEnvironment PathGroup::environment() const
{
    // Dereferences `m_handle` without a check: calling this before `initialize` is undefined
    // behaviour.
    const context::ShellContext& context = m_handle->shell_context();
    return PathEnvironment::current(
        m_env.appimage, m_env.appdir, context.config.identifier, context.identity.product_name);
}

void PathGroup::resolve_directory(PathGroup& group, CommandCall call, CommandResponder responder)
{
    // The lambda captures by reference, which holds because the command is answered before this
    // function returns. Deferring the work would leave `call` dangling.
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        CommandArgs args(call.command, call.body);
        DirectoryKind kind = CORVANE_TRY(args.required<DirectoryKind>("directory"));
        std::optional<std::string> path = CORVANE_TRY(args.optional<std::string>("path"));
        // The `bridge::` qualifier is needed: inside the class the plain name finds the command
        // handler itself, not the free function.
        std::string directory = CORVANE_TRY(bridge::resolve_directory(kind, group.environment()));
        // Without `path` the answer is the bare directory. The kind goes along with the text
        // because `append_to_directory` takes it into account as a parameter, so this is not a
        // plain `join_paths`.
        if (path)
            directory = append_to_directory(kind, std::move(directory), *path);
        return nlohmann::json(std::move(directory));
    });
}

void PathGroup::resolve(PathGroup&, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        auto paths
            = CORVANE_TRY(CommandArgs(call.command, call.body).required<std::vector<std::string>>("paths"));
        // Resolving can fail even with well-formed arguments, and that error becomes the answer.
        return nlohmann::json(CORVANE_TRY(resolve_paths(paths)));
    });
}

void PathGroup::normalize(PathGroup&, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        auto path = CORVANE_TRY(CommandArgs(call.command, call.body).required<std::string>("path"));
        // `normalize_path` returns plain text, so a bad `path` argument is the one error this
        // command reports itself.
        return nlohmann::json(normalize_path(path));
    });
}

void PathGroup::join(PathGroup&, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        auto paths
            = CORVANE_TRY(CommandArgs(call.command, call.body).required<std::vector<std::string>>("paths"));
        return nlohmann::json(join_paths(paths));
    });
}

void PathGroup::dirname(PathGroup&, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        auto path = CORVANE_TRY(CommandArgs(call.command, call.body).required<std::string>("path"));
        return nlohmann::json(CORVANE_TRY(path_dirname(path)));
    });
}

void PathGroup::extname(PathGroup&, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        auto path = CORVANE_TRY(CommandArgs(call.command, call.body).required<std::string>("path"));
        return nlohmann::json(CORVANE_TRY(path_extname(path)));
    });
}

void PathGroup::basename(PathGroup&, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        CommandArgs args(call.command, call.body);
        auto path = CORVANE_TRY(args.required<std::string>("path"));
        auto ext = CORVANE_TRY(args.optional<std::string>("ext"));
        // `ext` stays an optional here, so `path_basename` can tell an absent extension from a
        // given one.
        return nlohmann::json(CORVANE_TRY(path_basename(path, ext)));
    });
}

void PathGroup::is_absolute(PathGroup&, CommandCall call, CommandResponder responder)
{
    answer(std::move(responder), [&]() -> Result<nlohmann::json> {
        auto path = CORVANE_TRY(CommandArgs(call.command, call.body).required<std::string>("path"));
        return nlohmann::json(path_is_absolute(path));
    });
}

} // namespace corvane::bridge
