/*
 * Copies strerror's text into a string at once, since a later strerror call may overwrite it.
 */
#include "context/support/os_error.hpp"

#include <cstring>

namespace corvane::context {

std::string os_error_text(int code)
{
    return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

} // namespace corvane::context
