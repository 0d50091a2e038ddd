#pragma once

#include "bridge/resources/resource.hpp"

#include <cstdint>
#include <vector>

namespace corvane::bridge {

// An image a page created: RGBA pixels, kept as given, with the size the page stated.
class Image final : public Resource {
public:
    Image(std::vector<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height)
        : m_rgba(std::move(rgba))
        , m_width(width)
        , m_height(height)
    {
    }

    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }
    std::uint32_t width() const { return m_width; }
    std::uint32_t height() const { return m_height; }

private:
    std::vector<std::uint8_t> m_rgba;
    std::uint32_t m_width;
    std::uint32_t m_height;
};

} // namespace corvane::bridge
