/*
 * Turns a page's channel string into a callback id: the prefix is checked and the rest must be one
 * decimal number that fits 32 bits.
 */
#include "bridge/core/menus/channel_handler.hpp"

#include <charconv>

namespace corvane::bridge {

Result<ChannelHandler> parse_channel_handler(std::string_view text)
{
    auto invalid = [&] {
        return Error("invalid channel value `" + std::string(text) + "`, expected a string in the `"
            + std::string(k_channel_prefix) + "ID` format");
    };
    if (!text.starts_with(k_channel_prefix))
        return invalid();
    std::string_view digits = text.substr(k_channel_prefix.size());
    // std::from_chars takes no plus sign, so one is dropped here. The first-digit check then
    // refuses a second sign, as in "++5".
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return invalid();
    std::uint32_t callback = 0;
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), callback);
    // The status reports overflow, as for 4294967296; the end pointer reveals trailing text, as in
    // "12x", where parsing stops after 12.
    if (status != std::errc() || end != digits.data() + digits.size())
        return invalid();
    return ChannelHandler { callback };
}

Result<ChannelHandler> ArgReader<ChannelHandler>::read(const nlohmann::json& value)
{
    if (!value.is_string())
        return Error(invalid_type(value, "a string"));
    return parse_channel_handler(value.get_ref<const std::string&>());
}

} // namespace corvane::bridge
