#pragma once

#include "context/support/result.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace corvane::bridge {

// Reads one argument value of type T from its JSON. A failure's message is the detail that
// CommandArgs wraps into "invalid args `key` for command `name`: detail". Groups add readers for
// their own argument types by specialising this template.
template <typename T> struct ArgReader;

// "invalid type: string \"x\", expected u32": the reader's message for a value of the wrong kind.
std::string invalid_type(const nlohmann::json& value, std::string_view expected);

template <> struct ArgReader<nlohmann::json> {
    static Result<nlohmann::json> read(const nlohmann::json& value) { return value; }
};

template <> struct ArgReader<std::string> {
    static Result<std::string> read(const nlohmann::json& value);
};

template <> struct ArgReader<bool> {
    static Result<bool> read(const nlohmann::json& value);
};

template <> struct ArgReader<double> {
    static Result<double> read(const nlohmann::json& value);
};

template <> struct ArgReader<std::uint8_t> {
    static Result<std::uint8_t> read(const nlohmann::json& value);
};

template <> struct ArgReader<std::uint32_t> {
    static Result<std::uint32_t> read(const nlohmann::json& value);
};

template <> struct ArgReader<std::int32_t> {
    static Result<std::int32_t> read(const nlohmann::json& value);
};

template <> struct ArgReader<std::uint64_t> {
    static Result<std::uint64_t> read(const nlohmann::json& value);
};

template <typename T> struct ArgReader<std::vector<T>> {
    static Result<std::vector<T>> read(const nlohmann::json& value)
    {
        if (!value.is_array())
            return Error(invalid_type(value, "a sequence"));
        std::vector<T> items;
        items.reserve(value.size());
        for (const nlohmann::json& item : value)
            items.push_back(CORVANE_TRY(ArgReader<T>::read(item)));
        return items;
    }
};

// An optional argument: absent or null reads as empty.
template <typename T> struct ArgReader<std::optional<T>> {
    static Result<std::optional<T>> read(const nlohmann::json& value)
    {
        if (value.is_null())
            return std::optional<T>();
        return std::optional<T>(CORVANE_TRY(ArgReader<T>::read(value)));
    }
};

} // namespace corvane::bridge
