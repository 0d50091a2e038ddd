#pragma once

namespace corvane::testing {

// Whether the tests and the shell under test are built with the address and undefined-behaviour
// sanitizers (the asan preset). Such a build runs several times slower, and the allocator keeps
// freed blocks in quarantine, so a process's resident memory says nothing about its own use.
#ifdef CORVANE_SANITIZED_BUILD
inline constexpr bool k_sanitized_build = true;
#else
inline constexpr bool k_sanitized_build = false;
#endif

// How much longer to wait for anything in such a build.
inline constexpr int k_sanitizer_slowdown = k_sanitized_build ? 4 : 1;

} // namespace corvane::testing
