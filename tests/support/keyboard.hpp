#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::testing {

// Types `keys` (keysym names such as "Down" or "Return") as plain key events to whatever has the
// keyboard focus, as a user's keyboard would: for driving menus that GTK has opened and grabbed
// the keyboard for.
::testing::AssertionResult type_keys(const std::vector<std::string>& keys);

} // namespace corvane::testing
