#include "tests/support/test_environment.hpp"

namespace corvane::testing {

std::string store_url() { return CORVANE_STORE_URL; }
std::string shell_binary() { return CORVANE_SHELL_BINARY; }

}  // namespace corvane::testing
