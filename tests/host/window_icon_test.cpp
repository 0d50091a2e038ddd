#include "context/assets/window_icon.hpp"
#include "tests/support/test_environment.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace corvane::context {
namespace {

std::filesystem::path packaging_directory()
{
    return testing::source_directory() / "packaging";
}

struct PixbufDeleter {
    void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, PixbufDeleter>;

PixbufPtr load(const std::filesystem::path& file)
{
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), &error);
    if (error) {
        ADD_FAILURE() << file << ": " << error->message;
        g_error_free(error);
    }
    return PixbufPtr(pixbuf);
}

// The RGBA value of one pixel of a pixbuf (opaque when it has no alpha channel).
std::array<std::uint8_t, 4> pixel_at(GdkPixbuf* pixbuf, int x, int y)
{
    const guint8* row
        = gdk_pixbuf_read_pixels(pixbuf) + static_cast<std::ptrdiff_t>(y) * gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guint8* p = row + static_cast<std::ptrdiff_t>(x) * channels;
    return { p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t { 255 } };
}

std::array<std::uint8_t, 4> icon_pixel(const WindowIcon& icon, std::uint32_t x, std::uint32_t y)
{
    const std::size_t offset = (std::size_t { y } * icon.width + x) * 4;
    return { icon.pixels[offset], icon.pixels[offset + 1], icon.pixels[offset + 2], icon.pixels[offset + 3] };
}

TEST(WindowIcon, IsA32By32OpaqueRgbaBlockInConstantData)
{
    const WindowIcon& icon = default_window_icon();
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    ASSERT_EQ(icon.pixels.size(), 4096u);
    for (std::size_t alpha = 3; alpha < icon.pixels.size(); alpha += 4)
        ASSERT_EQ(icon.pixels[alpha], 255) << "pixel " << alpha / 4;
    // The same block every time: referred to, never copied.
    EXPECT_EQ(default_window_icon().pixels.data(), icon.pixels.data());
}

TEST(WindowIcon, MatchesThePackaged32PixelIconPixelForPixel)
{
    const WindowIcon& icon = default_window_icon();
    const PixbufPtr png = load(packaging_directory() / "icons/32x32.png");
    ASSERT_TRUE(png);
    ASSERT_EQ(gdk_pixbuf_get_width(png.get()), 32);
    ASSERT_EQ(gdk_pixbuf_get_height(png.get()), 32);
    ASSERT_EQ(gdk_pixbuf_get_bits_per_sample(png.get()), 8);
    for (std::uint32_t y = 0; y < icon.height; ++y) {
        for (std::uint32_t x = 0; x < icon.width; ++x)
            ASSERT_EQ(icon_pixel(icon, x, y), pixel_at(png.get(), int(x), int(y))) << x << "," << y;
    }
}

TEST(WindowIcon, ShowsDarkArtworkOnAWhiteGround)
{
    const WindowIcon& icon = default_window_icon();
    const std::array<std::uint8_t, 4> white { 255, 255, 255, 255 };
    EXPECT_EQ(icon_pixel(icon, 0, 0), white);
    EXPECT_EQ(icon_pixel(icon, 31, 31), white);
    std::size_t dark = 0;
    for (std::uint32_t y = 0; y < 32; ++y) {
        for (std::uint32_t x = 0; x < 32; ++x) {
            const auto p = icon_pixel(icon, x, y);
            dark += (p[0] + p[1] + p[2]) < 3 * 64 ? 1 : 0;
        }
    }
    // A bag outline and two caption lines: a good share of the pixels, far from all of them.
    EXPECT_GT(dark, 150u);
    EXPECT_LT(dark, 600u);
}

TEST(PackagingIcons, EveryListedFileExistsAndShowsTheSameArtwork)
{
    struct Listed {
        const char* path;
        int size; // 0: a multi-size container; gdk-pixbuf picks one of its sizes
    };
    const Listed icons[] = {
        { "icons/32x32.png", 32 },
        { "icons/128x128.png", 128 },
        { "icons/128x128@2x.png", 256 },
        { "icons/icon.icns", 0 },
        { "icons/icon.ico", 0 },
    };
    const WindowIcon& icon = default_window_icon();
    for (const auto& [path, size] : icons) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::is_regular_file(packaging_directory() / path));
        const PixbufPtr pixbuf = load(packaging_directory() / path);
        ASSERT_TRUE(pixbuf);
        const int width = gdk_pixbuf_get_width(pixbuf.get());
        ASSERT_EQ(gdk_pixbuf_get_height(pixbuf.get()), width);
        if (size != 0) {
            ASSERT_EQ(width, size);
        }
        ASSERT_EQ(width % 32, 0);
        // The artwork sits on a 32-pixel grid, so each larger image is the window icon scaled up exactly:
        // the centre of every block shows the icon's pixel. A stale generated file fails here.
        const int scale = width / 32;
        for (std::uint32_t y = 0; y < 32; ++y) {
            for (std::uint32_t x = 0; x < 32; ++x) {
                ASSERT_EQ(pixel_at(pixbuf.get(), int(x) * scale + scale / 2, int(y) * scale + scale / 2),
                    icon_pixel(icon, x, y))
                    << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace corvane::context
