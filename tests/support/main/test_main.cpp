// The main of every test executable: GoogleTest's own, with the log guard around the tests, so a
// warning or critical of our own code fails the test in which it is logged (log_guard.hpp).
#include "tests/support/log_guard.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    corvane::testing::install_log_guard();
    const int result = RUN_ALL_TESTS();
    corvane::testing::remove_log_guard();
    return result;
}
