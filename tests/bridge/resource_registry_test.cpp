/*
 * Checks the registry that hands out ids for shared resources: how ids are drawn, how lookups
 * depend on the type asked for, and what closing does to holders. Most tests store small images,
 * and a scripted id source replaces the random one where exact ids matter. The last test follows a
 * resource whose destruction is handed to a poster, which queues the work until the test runs it.
 */
#include "bridge/core/resources/image.hpp"
#include "bridge/core/resources/resource_registry.hpp"
#include "bridge/core/resources/ui_released.hpp"

#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace corvane::bridge {
namespace {

// A resource of another kind than Image, to look up under the wrong type.
class Note final : public Resource { };

// Four bytes for each pixel, so 5 by 5 gives the 100 bytes that a later test counts.
std::shared_ptr<Image> image(std::uint32_t width = 1, std::uint32_t height = 1)
{
    return std::make_shared<Image>(
        context::RgbaImage { std::vector<std::uint8_t>(4u * width * height, 0xff), width, height });
}

// Hands out the given ids in order, recording how many were drawn.
ResourceIdSource scripted_ids(std::deque<ResourceId> ids, int* draws)
{
    // The lambda is mutable because each draw removes an id from its own copy of the list. The
    // list must hold at least as many ids as the test draws, since front() on an empty deque is
    // undefined, and the counter must outlive the registry.
    return [ids = std::move(ids), draws]() mutable -> Result<ResourceId> {
        ++*draws;
        ResourceId id = ids.front();
        ids.pop_front();
        return id;
    };
}

TEST(ResourceRegistry, RandomIdsDifferAndAreNotSequential)
{
    ResourceRegistry registry;
    std::vector<ResourceId> ids;
    for (int i = 0; i < 32; ++i)
        ids.push_back(registry.add(image()).value());
    EXPECT_EQ(std::set<ResourceId>(ids.begin(), ids.end()).size(), ids.size());
    int consecutive = 0;
    // Counts ids that are exactly one above the one before; a counting source would give 31 of
    // them.
    for (std::size_t i = 1; i < ids.size(); ++i)
        consecutive += ids[i] == ids[i - 1] + 1 ? 1 : 0;
    EXPECT_EQ(consecutive, 0);
}

TEST(ResourceRegistry, ADrawnIdInUseIsDrawnAgain)
{
    int draws = 0;
    // The first add takes 7. The second draws 7 and 7, both in use, and then 9, which makes four
    // draws for two entries.
    ResourceRegistry registry(scripted_ids({ 7, 7, 7, 9 }, &draws));
    EXPECT_EQ(registry.add(image()).value(), 7u);
    EXPECT_EQ(registry.add(image()).value(), 9u);
    EXPECT_EQ(draws, 4);
    EXPECT_EQ(registry.size(), 2u);
}

TEST(ResourceRegistry, AFailingSourceAddsNothing)
{
    ResourceRegistry registry([]() -> Result<ResourceId> { return Error("no entropy"); });
    auto added = registry.add(image());
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().message, "no entropy");
    EXPECT_EQ(registry.size(), 0u);
}

TEST(ResourceRegistry, LookupsAreTypedAndCloseRemoves)
{
    int draws = 0;
    // The second id is above 2147483647, so its error text would turn negative if the id were
    // printed as a signed 32-bit number.
    ResourceRegistry registry(scripted_ids({ 41, 4000000000u }, &draws));
    ResourceId picture = registry.add(image(2, 3)).value();
    ResourceId note = registry.add(std::make_shared<Note>()).value();

    auto found = registry.get<Image>(picture);
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)->pixels().width, 2u);
    EXPECT_EQ((*found)->pixels().height, 3u);

    // A wrong type and an unknown id give the same text, so the caller cannot tell from it that
    // the id belongs to something else.
    const std::pair<Result<std::shared_ptr<Image>>, std::string> failures[] = {
        { registry.get<Image>(note), "The resource id 4000000000 is invalid." }, // another kind
        { registry.get<Image>(12), "The resource id 12 is invalid." }, // never added
    };
    for (const auto& [lookup, text] : failures) {
        ASSERT_FALSE(lookup);
        EXPECT_EQ(lookup.error().message, text);
    }

    EXPECT_TRUE(registry.close(note)); // any kind can be closed
    auto closed_again = registry.close(note);
    ASSERT_FALSE(closed_again);
    EXPECT_EQ(closed_again.error().message, "The resource id 4000000000 is invalid.");
    EXPECT_TRUE(registry.get<Image>(picture));
}

TEST(ResourceRegistry, AnEntryStaysValidForAHolderAfterClose)
{
    ResourceRegistry registry;
    ResourceId rid = registry.add(image(5, 5)).value();
    std::shared_ptr<Image> held = registry.get<Image>(rid).value();
    // Closing drops only the registry's reference; the image lives until the last holder lets go.
    ASSERT_TRUE(registry.close(rid));
    EXPECT_EQ(held->pixels().rgba.size(), 100u);
    EXPECT_FALSE(registry.get<Image>(rid));
}

TEST(ResourceRegistry, ConcurrentAddsAllLand)
{
    ResourceRegistry registry;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&registry] {
            for (int i = 0; i < 200; ++i) {
                ResourceId rid = registry.add(image()).value();
                // A fatal assertion here leaves only this thread's lambda, so the other threads
                // run on and the size check below shows the shortfall.
                ASSERT_TRUE(registry.get<Image>(rid));
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Four threads with 200 adds each; a lost add or a reused id would make this smaller.
    EXPECT_EQ(registry.size(), 800u);
    registry.clear();
    EXPECT_EQ(registry.size(), 0u);
}

// Records where a UI-released resource is destroyed.
struct Tracked final : public Resource {
    explicit Tracked(std::vector<std::string>* log)
        : m_log(log)
    {
    }
    // Writes to a log it does not own, so the log must outlive the resource and any task that
    // destroys it.
    ~Tracked() override { m_log->push_back("destroyed"); }
    std::vector<std::string>* m_log;
};

TEST(UiReleased, TheLastReleaseGoesThroughThePoster)
{
    std::vector<std::string> log;
    std::vector<std::function<void()>> posted;
    // Stands in for the UI thread by keeping each task until the test runs it, which separates the
    // moment of posting from the moment of destruction.
    UiPoster post = [&](std::function<void()> task) {
        log.push_back("posted");
        posted.push_back(std::move(task));
    };
    ResourceRegistry registry;
    ResourceId rid = registry.add(make_ui_released<Tracked>(post, &log)).value();
    // The pointer returned here is a temporary that is released at once, but the registry still
    // holds the resource, so nothing is posted.
    ASSERT_TRUE(registry.get<Tracked>(rid));
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(registry.close(rid));
    EXPECT_EQ(log, std::vector<std::string> { "posted" }); // not destroyed on this thread
    for (auto& task : posted)
        task();
    EXPECT_EQ(log, (std::vector<std::string> { "posted", "destroyed" }));
}

} // namespace
} // namespace corvane::bridge
