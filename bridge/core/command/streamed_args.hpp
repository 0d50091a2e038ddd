#pragma once

#include "bridge/core/command/command_args.hpp"
#include "bridge/core/protocol/page_json_text.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// The keyed arguments of one command, read in one pass over its checked JSON text: one byte-array
// argument goes straight into bytes (no tree of a number per byte), the other named arguments
// into a small tree, and members not named are passed over unbuilt. Every read answers exactly
// what CommandArgs answers for the tree of the same text, failures included.
class StreamedArgs {
public:
    StreamedArgs(std::string_view command, const PageJsonText& text, std::string_view bytes_key,
        std::initializer_list<std::string_view> keys);

    // The byte-array argument (required); its bytes move out.
    Result<std::vector<std::uint8_t>> take_bytes();

    template <typename T> Result<T> required(std::string_view key) const
    {
        return CommandArgs(m_command, m_named).required<T>(key);
    }
    template <typename T> Result<std::optional<T>> optional(std::string_view key) const
    {
        return CommandArgs(m_command, m_named).optional<T>(key);
    }

private:
    std::string m_command;
    std::string m_bytes_key;
    // The named arguments as an object; the byte-array key too, when its value is no array.
    BridgeBody m_named;
    // When the byte-array key's value is an array: its bytes, or the detail of its first element
    // that is not a byte.
    std::optional<Result<std::vector<std::uint8_t>>> m_bytes;
};

} // namespace corvane::bridge
