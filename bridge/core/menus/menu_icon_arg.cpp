/*
 * Reads an icon argument by its JSON type: a number is taken as a resource id, an object as inline
 * pixels. Pixel bytes are range-checked one by one, and the total is then held against the
 * dimensions.
 */
#include "bridge/core/menus/menu_icon_arg.hpp"

#include "bridge/core/menus/json_fields.hpp"

namespace corvane::bridge {

Result<IconArg> ArgReader<IconArg>::read(const nlohmann::json& value)
{
    if (value.is_number())
        return IconArg(CORVANE_TRY(ArgReader<ResourceId>::read(value)));
    if (!value.is_object())
        return Error(invalid_type(value, "an image resource id or { rgba, width, height }"));
    context::RgbaImage pixels;
    pixels.width = CORVANE_TRY(required_field<std::uint32_t>(value, "width"));
    pixels.height = CORVANE_TRY(required_field<std::uint32_t>(value, "height"));
    const auto& rgba = value.find("rgba");
    if (rgba == value.end())
        return Error("missing field `rgba`");
    if (!rgba->is_array())
        return Error(invalid_type(*rgba, "a sequence"));
    pixels.rgba.reserve(rgba->size());
    for (const auto& byte : *rgba) {
        auto number = CORVANE_TRY(ArgReader<std::uint32_t>::read(byte));
        if (number > 255)
            return Error("invalid value: integer `" + std::to_string(number) + "`, expected u8");
        pixels.rgba.push_back(static_cast<std::uint8_t>(number));
    }
    // The remainder is tested first because the division drops it: 17 bytes would otherwise pass
    // for a 2 × 2 image. The 64-bit product keeps 65536 × 65536 from wrapping to 0 and matching an
    // empty array.
    if (pixels.rgba.size() % 4 != 0 || pixels.rgba.size() / 4 != std::uint64_t(pixels.width) * pixels.height)
        return Error("the icon's rgba data does not hold width × height × 4 bytes");
    return IconArg(std::move(pixels));
}

} // namespace corvane::bridge
