/*
 * Pins automation to one exact, case-sensitive string: near misses, added whitespace, an empty
 * value and a null pointer all leave it off.
 */
#include "host/web/automation.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(Automation, OnlyTheExactValueTrueTurnsItOn)
{
    EXPECT_TRUE(automation::requested("true"));
    for (const char* value : { "", "TRUE", "True", "1", "yes", " true", "true ", "true\n", "truee" })
        EXPECT_FALSE(automation::requested(value)) << '"' << value << '"';
    EXPECT_FALSE(automation::requested(nullptr));
}

} // namespace
} // namespace corvane::host
