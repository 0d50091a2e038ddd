#pragma once

namespace corvane::app {

// Where a call was written, like std::source_location, which clang 14 (the sanitizer build's
// compiler) cannot provide with Debian 12's standard library. Used as a default argument,
// current() gives the caller's file, line and column.
struct SourcePlace {
    const char* file = "";
    unsigned line = 0;
    unsigned column = 0;

    static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                         unsigned column = __builtin_COLUMN()) noexcept
    {
        return { file, line, column };
    }
};

}  // namespace corvane::app
