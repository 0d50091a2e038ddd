// The package kind recorded in the executable: every build of this tree ships as a .deb.
#include "context/config/bundle_type.hpp"

#include <gtest/gtest.h>

namespace corvane::context {
namespace {

TEST(BundleTypeTest, TheBuildRecordsDeb)
{
    EXPECT_EQ(bundle_type(), std::optional<std::string_view>("deb"));
}

} // namespace
} // namespace corvane::context
