#pragma once

namespace corvane::context {

// Whether this is the store developers' build (the CMake option CORVANE_DEVELOPER_TOOLS): its web
// views have WebKit's developer extras, so "Inspect Element" opens the Web Inspector, and it serves
// remote inspection. Customers' builds (the release preset, the package) never have them.
bool developer_tools();

} // namespace corvane::context
