#include "bridge/core/protocol/json_text.hpp"

namespace corvane::bridge {

namespace {

template <typename Json> std::string dump_compact(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string compact_json(const nlohmann::json& value)
{
    return dump_compact(value);
}

std::string compact_json(const nlohmann::ordered_json& value)
{
    return dump_compact(value);
}

std::string json_string(std::string_view text)
{
    return dump_compact(nlohmann::json(std::string(text)));
}

} // namespace corvane::bridge
