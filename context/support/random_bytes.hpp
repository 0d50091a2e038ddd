#pragma once

#include "context/support/result.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace corvane::context {

// Fills `out` from the operating system's random source: getrandom(2), falling back to
// /dev/urandom when the system call is unavailable. Fails with the source's error text.
Result<void> fill_random(std::span<std::uint8_t> out);

} // namespace corvane::context
