/*
 * Finds a command's arguments by key in its JSON payload and words the errors when that fails. The
 * body is held by reference, so it must outlive this object.
 */
#include "bridge/core/command/command_args.hpp"

namespace corvane::bridge {

CommandArgs::CommandArgs(std::string_view command, const BridgeBody& body)
    : m_command(command)
    , m_body(body)
{
    if (const auto* text = std::get_if<PageJsonText>(&body))
        m_tree = text->tree();
}

Error CommandArgs::error(std::string_view key, std::string_view detail) const
{
    return Error(
        "invalid args `" + std::string(key) + "` for command `" + m_command + "`: " + std::string(detail));
}

Result<const nlohmann::json*> CommandArgs::lookup(std::string_view key, Presence presence) const
{
    // A tree built from text takes precedence; the result is null when the payload holds no JSON
    // value.
    const auto* json = m_tree ? &*m_tree : std::get_if<nlohmann::json>(&m_body);
    if (!json)
        return error(key,
            "command " + m_command + " expected a value for key " + std::string(key)
                + " but the IPC call used a bytes payload");
    const nlohmann::json* value = nullptr;
    // JSON that is not an object, such as an array, counts as having no keys.
    if (json->is_object()) {
        auto found = json->find(std::string(key));
        if (found != json->end())
            value = &*found;
    }
    if (!value) {
        if (presence == Presence::Optional)
            return static_cast<const nlohmann::json*>(nullptr);
        return error(key, "command " + m_command + " missing required key " + std::string(key));
    }
    // Points into m_tree or the body, not at a copy. An explicit null is returned as a value.
    return value;
}

} // namespace corvane::bridge
