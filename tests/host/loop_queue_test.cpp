#include "host/loop/loop_queue.hpp"
#include "host/loop/ui_tasks.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace corvane::host {
namespace {

// A queued task that, like a window's "destroy" handler, posts to the loop when it goes away.
class PostsWhenReleased {
public:
    PostsWhenReleased(LoopProxy loop, std::shared_ptr<bool> refused)
        : m_loop(std::move(loop))
        , m_refused(std::move(refused))
    {
    }
    ~PostsWhenReleased()
    {
        if (m_refused)
            *m_refused = !ui::run_in_loop_order(m_loop, [] {});
    }
    PostsWhenReleased(const PostsWhenReleased&) = delete;
    PostsWhenReleased& operator=(const PostsWhenReleased&) = delete;

private:
    LoopProxy m_loop;
    std::shared_ptr<bool> m_refused; // null: posts nothing
};

std::function<void()> task_holding(const LoopProxy& loop, std::shared_ptr<bool> refused = nullptr)
{
    auto held = std::make_shared<PostsWhenReleased>(loop, std::move(refused));
    return [held] {};
}

TEST(LoopQueue, AQueueHoldingTasksThatHoldItsProxyIsFreedWithItsOwner)
{
    auto queue = std::make_shared<LoopQueue>();
    const std::weak_ptr<LoopQueue> observer = queue;
    LoopProxy proxy(queue);
    ASSERT_TRUE(ui::run_in_loop_order(proxy, task_holding(proxy)));
    ASSERT_TRUE(ui::run_in_loop_order(proxy, task_holding(proxy)));

    queue.reset();
    EXPECT_TRUE(observer.expired());
    // The loop is gone: producers are refused as after close().
    EXPECT_FALSE(ui::run_in_loop_order(proxy, [] {}));
}

TEST(LoopQueue, ClosingReleasesTheDroppedEventsOutsideItsLock)
{
    auto queue = std::make_shared<LoopQueue>();
    LoopProxy proxy(queue);
    auto refused = std::make_shared<bool>(false);
    ASSERT_TRUE(ui::run_in_loop_order(proxy, task_holding(proxy, refused)));

    queue->close(); // would deadlock if the task's release re-entered the held lock
    EXPECT_TRUE(*refused);
    EXPECT_TRUE(queue->empty());
}

} // namespace
} // namespace corvane::host
