/*
 * Checks how GObjectPtr counts references when it takes, clones, moves and releases a GObject.
 * Each test creates a bare object, reads its count directly and attaches a Watch to learn when the
 * last reference has gone. Inner scopes end the owner's life at a known point.
 */
#include "context/support/glib_ptr.hpp"

#include <gtest/gtest.h>
#include <utility>

namespace corvane::context {
namespace {

// Watches one object: `gone` turns true when it is finalised.
struct Watch {
    // Set by a weak reference, which does not raise the count, so the exact counts in the tests
    // still hold. The callback writes through this, so a Watch must not move and must outlive its
    // object.
    bool gone = false;
    explicit Watch(gpointer object)
    {
        g_object_weak_ref(
            G_OBJECT(object), [](gpointer data, GObject*) { static_cast<Watch*>(data)->gone = true; }, this);
    }
};

guint references(gpointer object)
{
    return G_OBJECT(object)->ref_count;
}

TEST(GObjectPtr, AdoptAndRetainBothSinkAFloatingReferenceAndOwnIt)
{
    using Take = GObjectPtr<GObject> (*)(GObject*);
    // A floating object already has a count of 1. Sinking clears the floating mark without adding
    // to it, so adopt and retain give the same result here and differ only for ordinary objects.
    for (Take take : { &GObjectPtr<GObject>::adopt, &GObjectPtr<GObject>::retain }) {
        gpointer object = g_object_new(G_TYPE_INITIALLY_UNOWNED, nullptr);
        ASSERT_TRUE(g_object_is_floating(object));
        Watch watch(object);
        {
            auto owner = take(G_OBJECT(object));
            EXPECT_FALSE(g_object_is_floating(object));
            EXPECT_EQ(references(object), 1u);
        }
        EXPECT_TRUE(watch.gone);
    }
}

TEST(GObjectPtr, AdoptTakesOverAFullReferenceWithoutAddingOne)
{
    gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
    Watch watch(object);
    {
        auto owner = GObjectPtr<GObject>::adopt(G_OBJECT(object));
        EXPECT_EQ(references(object), 1u);
    }
    EXPECT_TRUE(watch.gone);
}

// The creator's reference makes 1, retain 2 and the clone 3. Leaving the scope drops two, and the
// creator must still drop its own.
TEST(GObjectPtr, RetainAddsAReferenceOfItsOwn)
{
    gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
    Watch watch(object);
    {
        auto owner = GObjectPtr<GObject>::retain(G_OBJECT(object));
        EXPECT_EQ(references(object), 2u);
        auto second = owner.clone();
        EXPECT_EQ(references(object), 3u);
    }
    EXPECT_EQ(references(object), 1u);
    EXPECT_FALSE(watch.gone);
    g_object_unref(object);
    EXPECT_TRUE(watch.gone);
}

TEST(GObjectPtr, MovingHandsOverTheOneReference)
{
    gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
    Watch watch(object);
    auto first = GObjectPtr<GObject>::adopt(G_OBJECT(object));
    GObjectPtr<GObject> second(std::move(first));
    EXPECT_FALSE(first); // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    EXPECT_EQ(second.get(), object);
    EXPECT_EQ(references(object), 1u);

    GObjectPtr<GObject> third;
    third = std::move(second);
    EXPECT_EQ(references(object), 1u);
    // The watched object's only reference is in third, so replacing it brings the count to zero.
    third = GObjectPtr<GObject>::adopt(G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr)));
    EXPECT_TRUE(watch.gone); // assigning over an owner drops what it held
}

TEST(GObjectPtr, ReleaseGivesUpOwnershipWithoutDroppingTheReference)
{
    gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
    Watch watch(object);
    GObject* raw = nullptr;
    {
        auto owner = GObjectPtr<GObject>::adopt(G_OBJECT(object));
        raw = owner.release();
        EXPECT_FALSE(owner);
    }
    EXPECT_FALSE(watch.gone);
    // After release the raw pointer carries the reference, so it has to be dropped by hand.
    g_object_unref(raw);
    EXPECT_TRUE(watch.gone);
}

} // namespace
} // namespace corvane::context
