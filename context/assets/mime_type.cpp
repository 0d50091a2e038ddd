/*
 * Chooses a MIME type from a file's leading bytes and, failing that, from the text after the last
 * dot of its path. asset_mime_type drives the lookup: unless the path ends in ".svg" it asks
 * mime_type_from_signature, then scans the extension table, then takes the fallback type. The
 * signature step tries fixed magics, then RIFF forms, then ISO brands, and stops at the first hit.
 * Returned views point at string literals, so they stay valid for the life of the program.
 */
#include "context/assets/mime_type.hpp"

#include <algorithm>
#include <array>

namespace corvane::context {

namespace {

struct Signature {
    std::size_t offset;
    // Magics holding zero bytes need the sv suffix: a view built from a plain literal ends at the
    // first zero, so the icon magic would become empty and match every input.
    std::string_view magic;
    std::string_view mime_type;
};

using namespace std::string_view_literals;

// Checked in order; each magic is long enough that ordinary text does not start with it.
constexpr std::array k_signatures {
    Signature { 0, "\x89PNG\r\n\x1A\n"sv, "image/png" },
    Signature { 0, "\xFF\xD8\xFF"sv, "image/jpeg" },
    Signature { 0, "GIF87a"sv, "image/gif" },
    Signature { 0, "GIF89a"sv, "image/gif" },
    Signature { 0, "\x00\x00\x01\x00"sv, "image/vnd.microsoft.icon" },
    Signature { 0, "%PDF-"sv, "application/pdf" },
    Signature { 0, "PK\x03\x04"sv, "application/zip" },
    Signature { 0, "\x1F\x8B\x08"sv, "application/gzip" },
    Signature { 0, "wOFF"sv, "font/woff" },
    Signature { 0, "wOF2"sv, "font/woff2" },
    Signature { 0, "\x00\x01\x00\x00\x00"sv, "font/ttf" },
    Signature { 0, "OTTO"sv, "font/otf" },
    Signature { 0,
        "\x00"
        "asm"sv,
        "application/wasm" },
    Signature { 0, "\x1A\x45\xDF\xA3"sv, "video/webm" },
    Signature { 0, "OggS"sv, "audio/ogg" },
    Signature { 0, "fLaC"sv, "audio/flac" },
    Signature { 0, "ID3"sv, "audio/mpeg" },
};

// The form is the four characters at offset 8, after "RIFF" and a four-byte size; the trailing
// space in "AVI " is part of it.
struct RiffForm {
    std::string_view form;
    std::string_view mime_type;
};
constexpr std::array k_riff_forms {
    RiffForm { "WEBP", "image/webp" },
    RiffForm { "WAVE", "audio/wav" },
    RiffForm { "AVI ", "video/x-msvideo" },
};

struct IsoBrand {
    std::string_view brand;
    std::string_view mime_type;
};
// ISO base media files share "ftyp" at offset 4; the major brand tells images from video.
constexpr std::array k_iso_brands {
    IsoBrand { "avif", "image/avif" },
    IsoBrand { "avis", "image/avif" },
    IsoBrand { "heic", "image/heic" },
    IsoBrand { "heix", "image/heic" },
    IsoBrand { "mif1", "image/heif" },
    IsoBrand { "qt  ", "video/quicktime" },
    IsoBrand { "M4A ", "audio/mp4" },
};

bool has_at(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view magic)
{
    // The length test runs first so the comparison never reads past the end; a magic of 4 at
    // offset 8 needs 12 bytes, and shorter input is simply no match. The cast matters where char
    // is signed: 0x89 would otherwise be negative and never equal the byte 137.
    return bytes.size() >= offset + magic.size()
        && std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            [](char expected, std::uint8_t actual) { return static_cast<std::uint8_t>(expected) == actual; });
}

struct ExtensionType {
    std::string_view extension;
    std::string_view mime_type;
};
constexpr std::array k_extension_types {
    ExtensionType { "css", "text/css" },
    ExtensionType { "less", "text/css" },
    ExtensionType { "sass", "text/css" },
    ExtensionType { "styl", "text/css" },
    ExtensionType { "csv", "text/csv" },
    ExtensionType { "html", "text/html" },
    ExtensionType { "ico", "image/vnd.microsoft.icon" },
    ExtensionType { "js", "text/javascript" },
    ExtensionType { "mjs", "text/javascript" },
    ExtensionType { "json", "application/json" },
    ExtensionType { "jsonld", "application/ld+json" },
    ExtensionType { "mp4", "video/mp4" },
    ExtensionType { "bin", "application/octet-stream" },
    ExtensionType { "rtf", "application/rtf" },
    ExtensionType { "svg", "image/svg+xml" },
    ExtensionType { "txt", "text/plain" },
};
constexpr std::string_view k_unknown_extension_type = "text/html";

} // namespace

std::optional<std::string_view> mime_type_from_signature(std::span<const std::uint8_t> bytes)
{
    for (const Signature& signature : k_signatures) {
        if (has_at(bytes, signature.offset, signature.magic))
            return signature.mime_type;
    }
    // A RIFF file whose form is not listed gets no answer from this block and falls through to the
    // next test.
    if (has_at(bytes, 0, "RIFF")) {
        for (const RiffForm& riff : k_riff_forms) {
            if (has_at(bytes, 8, riff.form))
                return riff.mime_type;
        }
    }
    // Requires the whole brand, bytes 8 to 11, so that a file cut off right after "ftyp" is not
    // reported as video by the default below.
    if (has_at(bytes, 4, "ftyp") && bytes.size() >= 12) {
        for (const IsoBrand& iso : k_iso_brands) {
            if (has_at(bytes, 8, iso.brand))
                return iso.mime_type;
        }
        // Any brand outside the table, "isom" for example, counts as MP4.
        return "video/mp4";
    }
    return std::nullopt;
}

std::string_view asset_mime_type(std::span<const std::uint8_t> bytes, std::string_view path)
{
    if (!path.ends_with(".svg")) {
        // A signature that only says "plain text" is too weak to beat the extension.
        if (const auto identified = mime_type_from_signature(bytes);
            identified && *identified != "text/plain")
            return *identified;
    }
    const std::size_t dot = path.rfind('.');
    // Without a dot the whole path is compared, so a file named "json" gets application/json.
    // "a.b/readme" yields "b/readme", which matches no entry and takes the fallback.
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    for (const ExtensionType& entry : k_extension_types) {
        // The comparison is case-sensitive: "site.CSS" does not match "css".
        if (entry.extension == extension)
            return entry.mime_type;
    }
    return k_unknown_extension_type;
}

} // namespace corvane::context
