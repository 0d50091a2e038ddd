/*
 * Checks how an asset's MIME type is chosen from its bytes and its path. A known signature at the
 * start of the content wins, otherwise the text after the last dot decides, and an unknown
 * extension gives "text/html". The svg extension is settled before any signature counts. The
 * signature lookup is also tested by itself, where it returns nothing for text and cut-off
 * headers.
 */
#include "context/assets/mime_type.hpp"
#include "tests/support/bytes.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::context {
namespace {

using namespace std::string_view_literals;

using testing::bytes_of;

// The sv suffix keeps the full length of 16 bytes. Built from a plain pointer, the view would end
// at the first NUL, after 8 bytes.
const std::string_view k_png_start = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv;

struct ExtensionCase {
    std::string_view path;
    std::string_view mime_type;
};

TEST(AssetMimeType, UsesTheExtensionWhenTheContentHasNoSignature)
{
    const ExtensionCase cases[] = {
        { "styles/site.css", "text/css" }, { "theme.less", "text/css" }, { "theme.sass", "text/css" },
        { "theme.styl", "text/css" }, { "data.csv", "text/csv" }, { "index.html", "text/html" },
        { "favicon.ico", "image/vnd.microsoft.icon" }, { "app.js", "text/javascript" },
        { "module.mjs", "text/javascript" }, { "manifest.json", "application/json" },
        { "meta.jsonld", "application/ld+json" }, { "clip.mp4", "video/mp4" },
        { "blob.bin", "application/octet-stream" }, { "letter.rtf", "application/rtf" },
        { "logo.svg", "image/svg+xml" }, { "notes.txt", "text/plain" },
        { "archive.tar.gz", "text/html" }, // only the last extension counts, and it is unknown
        { "shop", "text/html" }, // no dot: the whole path is the "extension"
        { "js", "text/javascript" }, // ... so a path named like an extension maps by it
        { "dir.v2/readme", "text/html" }, // the last dot may sit in a directory name
        { "trailing.", "text/html" }, // empty extension
        { "APP.JS", "text/html" }, // extensions are matched as written
    };
    // This content matches no signature, so each row is decided by its path alone. In
    // "dir.v2/readme" the extension is "v2/readme", which is unknown.
    const auto plain = bytes_of("body { color: red }");
    for (const auto& [path, mime_type] : cases)
        EXPECT_EQ(asset_mime_type(plain, path), mime_type) << path;
}

// "no-dot" would give "text/html" by its path and "report.html" would too, so both show that the
// content is consulted first.
TEST(AssetMimeType, ASignatureBeatsTheExtension)
{
    EXPECT_EQ(asset_mime_type(bytes_of(k_png_start), "x.txt"), "image/png");
    EXPECT_EQ(asset_mime_type(bytes_of(k_png_start), "no-dot"), "image/png");
    EXPECT_EQ(asset_mime_type(bytes_of("%PDF-1.7\n"), "report.html"), "application/pdf");
}

// PNG bytes under an svg name still give the svg type, the one exception here to the signature
// winning.
TEST(AssetMimeType, SvgIsDecidedByItsExtensionAlone)
{
    EXPECT_EQ(asset_mime_type(bytes_of(k_png_start), "icons/logo.svg"), "image/svg+xml");
    EXPECT_EQ(asset_mime_type(bytes_of("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), "logo.svg"),
        "image/svg+xml");
}

struct SignatureCase {
    std::string_view bytes;
    std::string_view mime_type;
};

TEST(MimeTypeFromSignature, RecognisesCommonFormats)
{
    // RIFF and ftyp files need a second look: bytes 8 to 11 tell WEBP from WAVE, and "isom" from
    // "avif". The ftyp literals are split because "f" is a hex digit and would otherwise be read
    // as part of the escape before it.
    const SignatureCase cases[] = {
        { k_png_start, "image/png" },
        { "\xFF\xD8\xFF\xE0\0\x10JFIF"sv, "image/jpeg" },
        { "GIF89a\x01\0\x01\0"sv, "image/gif" },
        { "GIF87a"sv, "image/gif" },
        { "RIFF\x24\0\0\0WEBPVP8 "sv, "image/webp" },
        { "RIFF\x24\0\0\0WAVEfmt "sv, "audio/wav" },
        { "\0\0\x01\0\x01\0\x20\x20"sv, "image/vnd.microsoft.icon" },
        { "%PDF-1.4"sv, "application/pdf" },
        { "PK\x03\x04\x14\0"sv, "application/zip" },
        { "\x1F\x8B\x08\0"sv, "application/gzip" },
        { "wOFF\0\x01\0\0"sv, "font/woff" },
        { "wOF2\0\x01\0\0"sv, "font/woff2" },
        { "\0\x01\0\0\0\x0F"sv, "font/ttf" },
        { "OTTO\0\x0B"sv, "font/otf" },
        { "\0asm\x01\0\0\0"sv, "application/wasm" },
        { "\0\0\0\x20"
          "ftypisom\0\0\x02\0"sv,
            "video/mp4" },
        { "\0\0\0\x1C"
          "ftypavif\0\0\0\0"sv,
            "image/avif" },
        { "\x1A\x45\xDF\xA3\x9F"sv, "video/webm" },
        { "OggS\0\x02"sv, "audio/ogg" },
        { "ID3\x03\0"sv, "audio/mpeg" },
    };
    for (const auto& [bytes, mime_type] : cases)
        EXPECT_EQ(mime_type_from_signature(bytes_of(bytes)), mime_type) << mime_type;
}

TEST(MimeTypeFromSignature, IgnoresTextAndIncompleteSignatures)
{
    // The bare RIFF and ftyp rows are 8 bytes long and end just where the deciding four would
    // start, so a lookup must check the length before reading them. "PNG" inside the script text
    // does not count, since a signature has to stand at its fixed place.
    for (const std::string_view bytes : {
             ""sv,
             "<!doctype html><title>x</title>"sv,
             "console.log('PNG')"sv,
             "\x89PNG"sv, // cut short
             "RIFF\x24\0\0\0"sv, // no form type
             "RIFF\x24\0\0\0XXXX"sv, // unknown form type
             "\0\0\0\x20"
             "ftyp"sv, // no brand
             "GIF88a"sv,
         })
        EXPECT_EQ(mime_type_from_signature(bytes_of(bytes)), std::nullopt) << ::testing::PrintToString(bytes);
}

} // namespace
} // namespace corvane::context
