#include "host/loop/loop_queue.hpp"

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
            *m_refused = !m_loop.post(UiTask { [] {} });
    }
    PostsWhenReleased(const PostsWhenReleased&) = delete;
    PostsWhenReleased& operator=(const PostsWhenReleased&) = delete;

private:
    LoopProxy m_loop;
    std::shared_ptr<bool> m_refused; // null: posts nothing
};

UiTask task_holding(const LoopProxy& loop, std::shared_ptr<bool> refused = nullptr)
{
    auto held = std::make_shared<PostsWhenReleased>(loop, std::move(refused));
    return UiTask { [held] {} };
}

TEST(LoopQueue, AQueueHoldingTasksThatHoldItsProxyIsFreedWithItsOwner)
{
    auto queue = std::make_shared<LoopQueue>();
    const std::weak_ptr<LoopQueue> observer = queue;
    LoopProxy proxy(queue);
    ASSERT_TRUE(proxy.post(task_holding(proxy)));
    ASSERT_TRUE(proxy.post(task_holding(proxy)));

    queue.reset();
    EXPECT_TRUE(observer.expired());
    // The loop is gone: producers are refused as after close().
    EXPECT_FALSE(proxy.post(UiTask { [] {} }));
}

TEST(LoopQueue, ClosingReleasesTheDroppedEventsOutsideItsLock)
{
    auto queue = std::make_shared<LoopQueue>();
    LoopProxy proxy(queue);
    auto refused = std::make_shared<bool>(false);
    ASSERT_TRUE(proxy.post(task_holding(proxy, refused)));

    queue->close(); // would deadlock if the task's release re-entered the held lock
    EXPECT_TRUE(*refused);
    EXPECT_TRUE(queue->empty());
}

} // namespace
} // namespace corvane::host
