#include "bridge/groups/window_json.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

using Ordered = nlohmann::ordered_json;

TEST(WindowJson, AMonitorsWorkAreaIsItsOwnRectangle)
{
    // A monitor right of another, with a dock along its left edge and a bar along its top: the
    // work area differs from the monitor in every coordinate (under Xvfb they are the same).
    host::MonitorInfo monitor;
    monitor.name = "HDMI-1";
    monitor.size = { 2560, 1440 };
    monitor.position = { 1920, 0 };
    monitor.work_area_position = { 1984, 32 };
    monitor.work_area_size = { 2496, 1408 };
    const Ordered answer = monitor_json(monitor);
    EXPECT_EQ(answer.at("position"), Ordered({ { "x", 1920 }, { "y", 0 } }));
    EXPECT_EQ(answer.at("size"), Ordered({ { "width", 2560 }, { "height", 1440 } }));
    EXPECT_EQ(answer.at("workArea"),
        Ordered({ { "position", { { "x", 1984 }, { "y", 32 } } },
            { "size", { { "width", 2496 }, { "height", 1408 } } } }));
}

} // namespace
} // namespace corvane::bridge
