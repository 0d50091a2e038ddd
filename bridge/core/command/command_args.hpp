#pragma once

#include "bridge/core/command/arg_reader.hpp"
#include "bridge/core/protocol/bridge_body.hpp"
#include "context/support/result.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace corvane::bridge {

// The keyed arguments of one command, read from its payload. Members a command does not name are
// ignored. Every failure is the argument error the page receives:
// "invalid args `key` for command `name`: detail".
class CommandArgs {
public:
    // A command reads a tree or bytes: the registry builds the tree of JSON text before a command
    // runs unless its table says it reads the text itself. Given text all the same, the tree is
    // built here, for this reader alone.
    CommandArgs(std::string_view command, const BridgeBody& body);

    // A required argument: absent (or null, unless T is optional) fails.
    template <typename T> Result<T> required(std::string_view key) const
    {
        const nlohmann::json* value = CORVANE_TRY(lookup(key, Presence::Required));
        return wrap(key, ArgReader<T>::read(*value));
    }

    // An optional argument: absent or null gives an empty optional.
    template <typename T> Result<std::optional<T>> optional(std::string_view key) const
    {
        const nlohmann::json* value = CORVANE_TRY(lookup(key, Presence::Optional));
        if (!value || value->is_null())
            return std::optional<T>();
        return wrap(key, ArgReader<std::optional<T>>::read(*value));
    }

    // The argument error for `key` with `detail`, for checks a reader cannot make.
    Error error(std::string_view key, std::string_view detail) const;

    std::string_view command() const { return m_command; }
    const BridgeBody& body() const { return m_body; }

private:
    enum class Presence { Required, Optional };

    // The argument's JSON; null (only for an optional argument) when the key is absent.
    Result<const nlohmann::json*> lookup(std::string_view key, Presence) const;

    template <typename T> Result<T> wrap(std::string_view key, Result<T> read) const
    {
        if (!read)
            return error(key, read.error().message);
        return read;
    }

    std::string m_command;
    const BridgeBody& m_body;
    std::optional<nlohmann::json> m_tree; // of JSON text, when given that
};

} // namespace corvane::bridge
