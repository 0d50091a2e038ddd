#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::bridge {

// "type/subtype" of a Content-Type value, in lower case, its parameters checked and dropped.
// Nothing when the value is not a media type (RFC 9110: tokens, optional parameters of token or
// quoted-string values, optional whitespace around the separators).
std::optional<std::string> media_type_essence(std::string_view value);

} // namespace corvane::bridge
