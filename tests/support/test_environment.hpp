#pragma once

#include <string>

namespace corvane::testing {

// The store address the shell under test was built with (a loopback http address).
std::string store_url();
// Absolute path of the built corvane-ecommerce binary.
std::string shell_binary();

}  // namespace corvane::testing
