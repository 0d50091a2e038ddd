/*
 * Checks which window edge, if any, a point falls on, with a table of points against one fixed
 * window size and band width.
 */
#include "host/window/edge_resize.hpp"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// Coordinates count from the window's top left corner and may be fractional or negative; nullopt
// means no edge.
struct EdgeCase {
    const char* name;
    double x;
    double y;
    std::optional<GdkWindowEdge> expected;
};

class EdgeAt : public ::testing::TestWithParam<EdgeCase> { };

// A 400 x 300 window with a 10-pixel band (5 at scale factor 2).
TEST_P(EdgeAt, FindsTheBandUnderThePoint)
{
    const EdgeCase& c = GetParam();
    EXPECT_EQ(edge_resize::edge_at(400, 300, c.x, c.y, 10), c.expected);
}

// The points pin the limits: x = 9.5 is west but 10 is not, x = 390 is already east, and y = 299
// is south while 300 is outside. Where two bands overlap, as at (2, 3), the corner is the answer.
INSTANTIATE_TEST_SUITE_P(Table, EdgeAt,
    ::testing::Values(EdgeCase { "Inside", 200, 150, std::nullopt },
        EdgeCase { "JustInsideTheBand", 10, 150, std::nullopt },
        EdgeCase { "West", 9.5, 150, GDK_WINDOW_EDGE_WEST },
        EdgeCase { "East", 390, 150, GDK_WINDOW_EDGE_EAST },
        EdgeCase { "North", 200, 0, GDK_WINDOW_EDGE_NORTH },
        EdgeCase { "South", 200, 299, GDK_WINDOW_EDGE_SOUTH },
        EdgeCase { "NorthWest", 2, 3, GDK_WINDOW_EDGE_NORTH_WEST },
        EdgeCase { "NorthEast", 395, 3, GDK_WINDOW_EDGE_NORTH_EAST },
        EdgeCase { "SouthWest", 0, 295, GDK_WINDOW_EDGE_SOUTH_WEST },
        EdgeCase { "SouthEast", 399, 299, GDK_WINDOW_EDGE_SOUTH_EAST },
        EdgeCase { "OutsideLeft", -1, 150, std::nullopt },
        EdgeCase { "OutsideBelow", 200, 300, std::nullopt }),
    [](const auto& test_case) { return std::string(test_case.param.name); });

} // namespace
} // namespace corvane::host
