#pragma once

#include "bridge/core/resources/resource.hpp"
#include "context/support/rgba_image.hpp"

namespace corvane::bridge {

// An image a page created: its pixels kept as given, with the size the page stated.
class Image final : public Resource {
public:
    explicit Image(context::RgbaImage pixels)
        : m_pixels(std::move(pixels))
    {
    }

    const context::RgbaImage& pixels() const { return m_pixels; }

private:
    context::RgbaImage m_pixels;
};

} // namespace corvane::bridge
