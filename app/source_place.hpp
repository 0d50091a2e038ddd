#pragma once

#include <source_location>

namespace corvane::app {

// Where a call was written. std::source_location where the standard library provides it; clang 14
// (the sanitizer build's compiler) cannot use Debian 12's, so there the compiler's builtins stand in.
// Used as a default argument, current() gives the caller's file, line and column.
struct SourcePlace {
    const char* file = "";
    unsigned line = 0;
    unsigned column = 0;

#ifdef __cpp_lib_source_location
    static constexpr SourcePlace current(
        std::source_location where = std::source_location::current()) noexcept
    {
        return { where.file_name(), where.line(), where.column() };
    }
#else
    static constexpr SourcePlace current(const char* file = __builtin_FILE(),
        unsigned line = __builtin_LINE(), unsigned column = __builtin_COLUMN()) noexcept
    {
        return { file, line, column };
    }
#endif
};

} // namespace corvane::app
