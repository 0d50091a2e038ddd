#pragma once

#include <string>

namespace corvane::context {

// The operating system's text for an errno value, with the number: "No such file (os error 2)".
std::string os_error_text(int code);

} // namespace corvane::context
