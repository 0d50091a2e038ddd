/*
 * Turns a build-time macro into a plain bool; compilation stops if the macro is undefined.
 */
#include "context/config/developer_tools.hpp"

#ifndef CORVANE_DEVELOPER_TOOLS
#error "CORVANE_DEVELOPER_TOOLS must say whether this is the store developers' build (0 or 1)"
#endif

namespace corvane::context {

bool developer_tools()
{
    return CORVANE_DEVELOPER_TOOLS != 0;
}

} // namespace corvane::context
