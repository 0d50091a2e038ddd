/*
 * Picks a reader by the form the body arrives in, then runs the same three reads on it. JSON text
 * goes to a StreamedArgs, which scans the whole text in its constructor; other forms go to a
 * CommandArgs.
 */
#include "bridge/core/command/new_image_args.hpp"

#include "bridge/core/command/command_args.hpp"
#include "bridge/core/command/streamed_args.hpp"

namespace corvane::bridge {

namespace {

constexpr std::string_view k_rgba = "rgba";
constexpr std::string_view k_width = "width";
constexpr std::string_view k_height = "height";

// Only the pixel read differs between the two readers, so it comes in as a callable.
template <typename Args, typename ReadPixels>
Result<context::RgbaImage> read_in_order(const Args& args, ReadPixels read_pixels)
{
    context::RgbaImage read;
    read.rgba = CORVANE_TRY(read_pixels());
    read.width = CORVANE_TRY(args.template required<std::uint32_t>(k_width));
    read.height = CORVANE_TRY(args.template required<std::uint32_t>(k_height));
    return read;
}

} // namespace

Result<context::RgbaImage> read_new_image_args(std::string_view command, const BridgeBody& body)
{
    if (const auto* text = std::get_if<PageJsonText>(&body)) {
        StreamedArgs args(command, *text, k_rgba, { k_width, k_height });
        // take_bytes moves the bytes out, so it is called once.
        return read_in_order(args, [&args] { return args.take_bytes(); });
    }
    CommandArgs args(command, body);
    return read_in_order(args, [&args] { return args.required<std::vector<std::uint8_t>>(k_rgba); });
}

} // namespace corvane::bridge
