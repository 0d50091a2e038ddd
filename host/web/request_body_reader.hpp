#pragma once

#include "context/support/result.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

typedef struct _GInputStream GInputStream;

namespace corvane::host {

// The largest request body a custom-scheme handler is handed: 64 MiB. The page bridge sends
// requests of up to 4 MiB; anything far beyond that is refused rather than held in memory.
inline constexpr std::size_t k_request_body_limit = 64u * 1024u * 1024u;
// A body is read this many bytes at a time, one read per main-context iteration.
inline constexpr std::size_t k_request_body_chunk = 64u * 1024u;

inline constexpr const char* k_body_unreadable = "Could not read the request body.";
inline constexpr const char* k_body_too_large = "Request body is larger than 64 MiB.";

using RequestBodyDone = std::function<void(Result<std::vector<std::uint8_t>> body)>;

// Reads `stream` to its end without blocking the calling thread. What a pollable stream has ready
// is read at once, up to one chunk; the rest is read a chunk at a time asynchronously, completing
// on the thread-default main context (for a custom-scheme request, the UI thread's) at idle
// priority, so input, WebKit and drawing run between two chunks while a large body arrives.
// `done` is called exactly once: before this function returns when the whole body was ready in
// the first chunk (a page command's body), later otherwise; with the whole body, with
// k_body_unreadable when a read fails (a partial body is never handed on), or with
// k_body_too_large once more than `limit` bytes came.
void read_request_body(GInputStream* stream, RequestBodyDone done, std::size_t limit = k_request_body_limit);

} // namespace corvane::host
