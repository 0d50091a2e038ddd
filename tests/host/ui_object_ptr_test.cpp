/*
 * Checks on which thread UiObjectPtr gives up its reference to a GObject. The fixture records the
 * test's own thread as the UI thread, and a weak reference notes when and where the object goes. A
 * drop on a worker has to wait for the main context to run here, while a drop on this thread takes
 * effect at once.
 */
#include "host/loop/ui_object_ptr.hpp"
#include "tests/support/main_context.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace corvane::host {
namespace {

// Where and whether a watched object was finalised.
struct Finalised {
    bool gone = false;
    std::thread::id thread;
};

void watch(gpointer object, Finalised& finalised)
{
    // GObject calls this on the thread that drops the last reference, which is what makes the
    // recorded id meaningful. The struct must outlive the object, since the callback writes to it.
    g_object_weak_ref(
        G_OBJECT(object),
        [](gpointer data, GObject*) {
            auto* seen = static_cast<Finalised*>(data);
            seen->gone = true;
            seen->thread = std::this_thread::get_id();
        },
        &finalised);
}

class UiObjectPtrTest : public ::testing::Test {
protected:
    void SetUp() override { record_ui_thread(); }
};

TEST_F(UiObjectPtrTest, DroppedOnAnotherThreadTheObjectIsReleasedOnTheUiThread)
{
    gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
    Finalised finalised;
    watch(object, finalised);
    auto owner = UiObjectPtr<GObject>::retain(G_OBJECT(object));
    g_object_unref(object); // the owner holds the last reference now

    // Joining first makes the flag readable here without a race, and the main context has not run
    // since the drop, so the object must still be alive.
    std::thread([held = std::move(owner)]() mutable { held.reset(); }).join();
    EXPECT_FALSE(finalised.gone) << "released on the worker";

    ASSERT_TRUE(corvane::testing::iterate_until([&] { return finalised.gone; }, std::chrono::seconds(5)));
    EXPECT_EQ(finalised.thread, std::this_thread::get_id());
}

TEST_F(UiObjectPtrTest, OnTheUiThreadTheReferenceGoesAtOnce)
{
    gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
    Finalised finalised;
    watch(object, finalised);
    {
        auto owner = UiObjectPtr<GObject>::retain(G_OBJECT(object));
        g_object_unref(object);
        EXPECT_EQ(owner.get(), object);
    }
    EXPECT_TRUE(finalised.gone);
}

#ifndef NDEBUG
TEST_F(UiObjectPtrTest, ReadingOffTheUiThreadIsCaughtInDebugBuilds)
{
    gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
    auto owner = UiObjectPtr<GObject>::retain(G_OBJECT(object));
    g_object_unref(object);
    // The death test runs its statement in a child process, so the abort there does not end the
    // test run.
    EXPECT_DEATH(std::thread([&] { (void)owner.get(); }).join(), "reading a UI object off the UI thread");
}
#endif

} // namespace
} // namespace corvane::host
