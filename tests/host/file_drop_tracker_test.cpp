#include "host/policies/file_drop_tracker.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {
namespace {

using State = FileDropTracker::State;

const std::vector<std::string> k_two_files { "/home/user/a.png", "/home/user/b b.pdf" };

void expect_position(const DragPosition& position, double x, double y)
{
    EXPECT_DOUBLE_EQ(position.x, x);
    EXPECT_DOUBLE_EQ(position.y, y);
}

// GTK's order for a drop: data arrives on entry, motions follow, then drag-leave immediately
// followed by drag-drop, and only after that the idle callback the leave scheduled.
TEST(FileDropTracker, DropAfterLeaveIsReportedAndTheDeferredLeaveIsNot)
{
    FileDropTracker tracker;
    EXPECT_FALSE(tracker.on_motion({ 10, 20 })); // before the data: only remembered

    auto enter = tracker.on_data_received(k_two_files);
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->paths, k_two_files);
    expect_position(enter->position, 10, 20);
    EXPECT_EQ(tracker.state(), State::Entered);

    auto over = tracker.on_motion({ 15, -3 });
    ASSERT_TRUE(over);
    expect_position(over->position, 15, -3);

    EXPECT_TRUE(tracker.on_leave());
    EXPECT_EQ(tracker.state(), State::Leaving);
    auto drop = tracker.on_drop({ 40, 50 });
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->paths, k_two_files);
    expect_position(drop->position, 40, 50);
    EXPECT_EQ(tracker.state(), State::Idle);
    EXPECT_FALSE(tracker.paths()); // taken by the drop

    EXPECT_FALSE(tracker.on_deferred_leave());
    EXPECT_FALSE(tracker.on_drop({ 40, 50 })); // the same drop cannot be taken twice
}

TEST(FileDropTracker, DragThatLeavesWithoutDropReportsOneLeave)
{
    FileDropTracker tracker;
    ASSERT_TRUE(tracker.on_data_received(k_two_files));
    ASSERT_TRUE(tracker.on_motion({ 1, 1 }));

    EXPECT_TRUE(tracker.on_leave());
    EXPECT_FALSE(tracker.on_motion({ 2, 2 })); // no drag-over once the drag is leaving
    EXPECT_TRUE(tracker.on_deferred_leave());
    EXPECT_EQ(tracker.state(), State::Idle);

    EXPECT_FALSE(tracker.on_deferred_leave()); // a second scheduled callback reports nothing
    EXPECT_FALSE(tracker.on_leave()); // nor does a leave from idle schedule one
    EXPECT_FALSE(tracker.on_drop({ 2, 2 })); // a later drop is WebKit's
}

TEST(FileDropTracker, ReEntryBeforeTheDeferredLeaveCancelsIt)
{
    FileDropTracker tracker;
    ASSERT_TRUE(tracker.on_data_received(k_two_files));
    ASSERT_TRUE(tracker.on_leave());

    auto enter = tracker.on_data_received(std::vector<std::string> { "/tmp/c" });
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->paths, std::vector<std::string> { "/tmp/c" });
    EXPECT_FALSE(tracker.on_deferred_leave());
    EXPECT_EQ(tracker.state(), State::Entered);
    EXPECT_TRUE(tracker.on_motion({ 3, 4 }));
}

TEST(FileDropTracker, DragWithoutFileListProducesNothing)
{
    FileDropTracker tracker;
    EXPECT_FALSE(tracker.on_motion({ 5, 5 }));
    EXPECT_FALSE(tracker.on_data_received(std::nullopt));
    EXPECT_EQ(tracker.state(), State::Idle);
    EXPECT_FALSE(tracker.on_motion({ 6, 6 }));
    EXPECT_FALSE(tracker.on_leave());
    EXPECT_FALSE(tracker.on_deferred_leave());
    EXPECT_FALSE(tracker.on_drop({ 6, 6 }));
    EXPECT_EQ(tracker.position(), (DropPoint { 6, 6 }));
}

TEST(FileDropTracker, DropIsRefusedUnlessTheDragIsLeaving)
{
    FileDropTracker idle;
    EXPECT_FALSE(idle.on_drop({ 1, 2 }));
    EXPECT_EQ(idle.state(), State::Idle);

    // Entered without the leave GTK sends before a drop: not a drop the shell takes.
    FileDropTracker entered;
    ASSERT_TRUE(entered.on_data_received(k_two_files));
    EXPECT_FALSE(entered.on_drop({ 1, 2 }));
    EXPECT_EQ(entered.state(), State::Entered);
    EXPECT_EQ(entered.paths(), k_two_files);
}

TEST(FileDropTracker, EnterReportsThePositionOfTheLastMotion)
{
    FileDropTracker tracker;
    tracker.on_motion({ -7, 2147483647 });
    auto enter = tracker.on_data_received(k_two_files);
    ASSERT_TRUE(enter);
    expect_position(enter->position, -7, 2147483647.0);
}

} // namespace
} // namespace corvane::host
