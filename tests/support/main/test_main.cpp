// The main of every test executable: GoogleTest's own, with the log guard around the tests, so a
// warning or critical of our own code fails the test in which it is logged (log_guard.hpp).
#include "tests/support/log_guard.hpp"

#include <gtest/gtest.h>

#ifdef CORVANE_SANITIZED_BUILD
// A test process records each allocation's whole stack, unwinding through the system libraries,
// which are built without frame pointers: the leak the test store inherits from libsoup (an
// accepted socket, tests/sanitizers/lsan.supp) is recognised only by a frame deep under GLib's
// allocator. The asan test preset asks the same of every process it starts (ASAN_OPTIONS, which
// overrides this); this default keeps a test executable run by hand the same.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:malloc_context_size=16";
}
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    corvane::testing::install_log_guard();
    const int result = RUN_ALL_TESTS();
    corvane::testing::remove_log_guard();
    return result;
}
