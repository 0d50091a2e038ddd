#pragma once

#include "context/config/front_end.hpp"
#include "context/config/window_spec.hpp"
#include "context/support/result.hpp"

#include <string>
#include <string_view>

namespace corvane::context {

// The address a window's web view loads. An app path is resolved against the front-end address, or
// against the local asset root "app://localhost" when the front end is packaged; "index.html" stands
// for that base itself. Absolute addresses are used as they are.
Result<std::string> resolve_window_address(const WindowAddress& address, const FrontEnd& front_end);

// The origin of a loaded address as the local asset scheme reports it: "null" for a data: address
// (and for text that is no address at all), else scheme "://" host, plus ":" port when it has one.
std::string window_origin(std::string_view address);

} // namespace corvane::context
