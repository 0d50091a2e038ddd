#pragma once

#include <optional>
#include <string_view>

namespace corvane::bridge {

// The text of the member `key` of the object that `checked` holds, exactly as the page wrote it
// (member order, spacing and number forms kept), for passing a page's value on without a tree,
// which would sort an object's members. `checked` must be JSON text already checked as
// well-formed (PageJsonText). When the key repeats, the last one counts, as it does for the
// parser. Empty when the text holds no object or the object has no such member.
std::optional<std::string_view> top_level_member_text(std::string_view checked, std::string_view key);

} // namespace corvane::bridge
