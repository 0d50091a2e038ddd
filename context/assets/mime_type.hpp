#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace corvane::context {

// The MIME type that a file's leading bytes identify (PNG, JPEG, GIF, WebP, ICO, PDF, ZIP, gzip,
// fonts, WebAssembly, common audio and video containers), or nothing for unrecognised content.
std::optional<std::string_view> mime_type_from_signature(std::span<const std::uint8_t> bytes);

// The MIME type of an asset at `path` (the normalised path, without a leading "/"): the content's
// signature wins, except for ".svg" files, which are text and would never match one; otherwise
// the extension decides, and anything unknown is served as HTML.
std::string_view asset_mime_type(std::span<const std::uint8_t> bytes, std::string_view path);

} // namespace corvane::context
